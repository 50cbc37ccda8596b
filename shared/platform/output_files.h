// The system's side of the files a program writes in place of others (the
// tool's CSV and picture, cli/output_file.h): what a name stands
// for, a new file made beside it, and that file taking the name. Names are
// UTF-8 (on Windows through the wide functions, so that any name the system
// allows works); those that fail set errno, on Windows to the C run-time's
// number for the system's reason.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {

enum class NameKind { kNothing, kFile, kReadOnlyFile, kFolder, kDevice };
// What `path` names now: a device or a pipe (/dev/null, NUL) is written to
// as it is; a file that may not be written, or on Windows not be replaced
// now (another program holds it), is not replaced either.
NameKind kind_of(const std::string& path);
// The file an output's name stands for: natively a symbolic link's file,
// which the new file replaces, the link staying; else the name itself.
std::string file_name_of(const std::string& path);
// Null when the device cannot be opened.
std::FILE* open_for_writing(const std::string& path);
// A file made for writing at `name`, where there must be none yet (EEXIST);
// it may take another name while open. Natively it gets the permissions of
// the file at `replaced`, when there is one.
std::FILE* create_new(const std::string& name, const std::string& replaced);
unsigned long this_process();
// The file `from` takes the name `to`, in place of a file there; `from` may
// be open.
bool replace_file(const std::string& from, const std::string& to);
// The file `from` takes the name `to` when no file has it (EEXIST: one has).
bool move_to_free_name(const std::string& from, const std::string& to);
bool delete_file(const std::string& path);
// Cuts the open file back to its first `size` bytes.
bool truncate_file(std::FILE* file, std::uint64_t size);
// Whether the write to `file` that has just failed met the file system's
// limit of a file's size (FAT32's 4 GiB): natively EFBIG, on Windows the
// system's own reason.
bool write_met_size_limit(std::FILE* file);
// Whether `name` still names the open `file`: false once the file or its
// folder has been removed (or another file put in its place) meanwhile.
bool still_named(std::FILE* file, const std::string& name);
// Standard output, set to write bytes unchanged.
std::FILE* binary_standard_output();

}  // namespace kit
