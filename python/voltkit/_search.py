"""Natively, where a library the package loads by name is looked for, always
by full path: the system's search of a bare name takes an empty or relative
LD_LIBRARY_PATH entry as the current directory. The order is the kit's own
(shared/platform/library_search.h): the absolute entries of LD_LIBRARY_PATH, the
folders of /etc/ld.so.conf (its include lines followed), the system's library
folders, then the library's own folder. What the loader then does for the
library's own NEEDED entries follows the system's rules."""
import glob
import os

from ._machine import python_machine

LD_SO_CONF = "/etc/ld.so.conf"
# As glibc's loader has them for a process of each machine.
_MACHINE_FOLDERS = {
    "64-bit x86-64 (Linux)": ("/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64",
                              "/usr/lib64"),
    "32-bit x86 (Linux)": ("/lib/i386-linux-gnu", "/usr/lib/i386-linux-gnu"),
}
_COMMON_FOLDERS = ("/lib", "/usr/lib")
# A file that includes itself, directly or not, ends here.
_DEEPEST_INCLUDE = 16
# C's isspace in the "C" locale, which bytes.split() and strip() also take.
_BLANKS = b" \t\r\f\v"


def _add_absolute(folder, folders):
    folder = folder.rstrip(b"/") or folder[:1]
    if folder.startswith(b"/"):
        folders.append(os.fsdecode(folder))


def _add_configured(file, depth, folders):
    """ldconfig's format: one folder a line, `#` to the line's end a comment,
    `include` lines of globs (relative to the including file's folder unless
    absolute, their matches sorted), `hwcap` lines (no folder)."""
    if depth > _DEEPEST_INCLUDE:
        return
    try:
        with open(file, "rb") as conf:
            lines = conf.read().split(b"\n")
    except OSError:
        return
    base = file[:file.rfind(b"/") + 1]
    for line in lines:
        line = line.split(b"#", 1)[0]
        words = line.split()
        if not words or words[0] == b"hwcap":
            continue
        if words[0] == b"include":
            for pattern in words[1:]:
                if not pattern.startswith(b"/"):
                    pattern = base + pattern
                for match in sorted(glob.glob(pattern)):
                    _add_configured(match, depth + 1, folders)
            continue
        # The whole line, for a folder name may hold blanks.
        _add_absolute(line.strip(_BLANKS), folders)


def folders(library_path, ld_so_conf, own_folder):
    """The folders in the order they are tried: the absolute entries of
    `library_path` (LD_LIBRARY_PATH's value, None when unset), the folders the
    file `ld_so_conf` names, the system's library folders, then `own_folder`
    unless it is None or empty."""
    found = []
    for entry in os.fsencode(library_path or "").split(b":"):
        _add_absolute(entry, found)
    _add_configured(os.fsencode(ld_so_conf), 0, found)
    found += _MACHINE_FOLDERS.get(python_machine(), ()) + _COMMON_FOLDERS
    if own_folder:
        found.append(own_folder)
    return found


def load(name, own_folder, loader):
    """(loader(path), path) for the first of the folders (this process's
    LD_LIBRARY_PATH, /etc/ld.so.conf) whose file `name` loads; OSError naming
    the refusals, or that no folder holds it, when none does."""
    refusals = []
    for folder in folders(os.environ.get("LD_LIBRARY_PATH"), LD_SO_CONF, own_folder):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        try:
            return loader(path), path
        except OSError as error:
            refusals.append(str(error))
    raise OSError("; ".join(refusals) if refusals else
                  f"no {name} in LD_LIBRARY_PATH's absolute folders, those of {LD_SO_CONF} "
                  f"or the system's library folders")
