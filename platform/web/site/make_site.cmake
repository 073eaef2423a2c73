# Puts the page around the browser build into the site folder: the page, the manifest, the icons
# (drawn by the content generator into the pack), the content pack's parts with their list, and
# the service worker, whose cache is named after the build's files, so a new build replaces an
# old visitor's cache.
#   cmake -DSITE=... -DSOURCE=platform/web/site -DPACK=<web pack folder> -P make_site.cmake
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
configure_file(${PACK}/Web_Icon192.png ${SITE}/icon-192.png COPYONLY)
configure_file(${PACK}/Web_Icon512.png ${SITE}/icon-512.png COPYONLY)
# The content pack's parts, and their list.
file(REMOVE ${SITE}/critter-boutique.data)
file(GLOB old_parts ${SITE}/pack-*.data)
if(old_parts)
  file(REMOVE ${old_parts})
endif()
file(GLOB parts RELATIVE ${PACK} ${PACK}/pack-*.data)
list(SORT parts)
set(CB_WEB_PACK_FILES "")
foreach(file pack.json ${parts})
  configure_file(${PACK}/${file} ${SITE}/${file} COPYONLY)
  string(APPEND CB_WEB_PACK_FILES "  './${file}',\n")
endforeach()
set(hashes "")
foreach(file critter-boutique.js critter-boutique.wasm index.html pack.json ${parts})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 CB_WEB_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
