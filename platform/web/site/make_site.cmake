# Puts the page around the browser build into the site folder: the page, the manifest, the icons
# (drawn by the content generator into the pack) and the service worker, whose cache is named
# after the build's files, so a new build replaces an old visitor's cache.
#   cmake -DSITE=... -DSOURCE=platform/web/site -DPACK=<pack folder> -P make_site.cmake
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
configure_file(${PACK}/Web_Icon192.png ${SITE}/icon-192.png COPYONLY)
configure_file(${PACK}/Web_Icon512.png ${SITE}/icon-512.png COPYONLY)
set(hashes "")
foreach(file critter-boutique.js critter-boutique.wasm critter-boutique.data index.html)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 CB_WEB_VERSION)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
