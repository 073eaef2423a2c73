#pragma once
// Opening the files a run uses (assets, settings, a script, a trace, screenshots) so that
// nothing but a regular file of a sane size is ever read or written: a FIFO, a device or a folder
// in its place is an error, found before the first read or write, and never blocks the game.

#include <string>
#include <vector>

namespace cb::files {

enum class FileRead { Ok, Missing, Failed, Unreadable };

// The whole file. Missing: there is nothing at that path (or a part of the path is not a
// folder). Failed: something is there but it is not a regular file, or it is larger than
// `maxBytes`. Unreadable: it may well be a good file, but it cannot be opened or read (permission
// denied, an I/O error). `error` says what, without the path.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::vector<unsigned char>& out,
                         std::string& error);
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::vector<char>& out,
                         std::string& error);

// Opens a file for writing from its start: an existing regular file is truncated, a missing one
// made (mode 0644). Anything else at the path is refused without being touched, but for the null
// device (/dev/null, the usual sink) when `nullDeviceToo`. Returns the descriptor (blocking,
// close-on-exec), or -1 with `error`.
int openForWriting(const std::string& path, std::string& error, bool nullDeviceToo = false);

// What keeps a file the run writes at its end (a screenshot, a sheet, the boxes) from being
// written there, looked at before any work starts: no folder, a folder at its place, anything
// but a regular file, no right to write it or make it. "" when it can be written.
std::string outputFileProblem(const std::string& path);

// Writes `bytes` as the whole file (openForWriting, then every byte, then close).
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error);
// write(2) until every byte is out (retrying on EINTR); false with errno set.
bool writeAll(int fd, const char* data, size_t size);

// mkdir -p (mode 0755); true when the folder exists afterwards, else false with errno set.
bool makeFolders(const std::string& folder);
// rename(2) that fails with EEXIST instead of replacing what is at `to`.
bool renameWithoutReplacing(const std::string& from, const std::string& to);

bool isRegularFile(const std::string& path);
bool isDirectory(const std::string& path);
// "a folder", "a FIFO", "a device", ...: what the file at a path is when it is not regular.
std::string kindOf(unsigned mode);

}  // namespace cb::files
