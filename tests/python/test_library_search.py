"""The native library search, the kit's (shared/platform/library_search.h, through
library_search_probe) and the package's (_search.py), against one table:
LD_LIBRARY_PATH's absolute entries (empty and relative ones name the
current directory to the system's search, so are skipped), the folders of
ld.so.conf with its include lines, the system's library folders, the
library's own folder. Then what that means for loading: a library planted in
the current directory is never loaded, whatever LD_LIBRARY_PATH holds."""
import os
import shutil
import subprocess

import pytest

from conftest import BIN, SOURCE, run_python
from voltkit import _search

PROBE = os.path.join(BIN, "library_search_probe")
# Stands for the system's library folders in an expected list.
SYSTEM = "(the system's folders)"

# (case, LD_LIBRARY_PATH or None, files under the case's root ({root} in a
# text is that root) with ld.so.conf first, own folder, expected folders)
CASES = [
    ("nothing_set", None, {}, "", [SYSTEM]),
    ("own_folder_last", None, {}, "/opt/kit/lib", [SYSTEM, "/opt/kit/lib"]),
    ("empty_and_relative_entries_skipped", ":/a::b:./c:../d:/e/:", {}, "/own",
     ["/a", "/e", SYSTEM, "/own"]),
    ("only_an_empty_entry", "", {}, "", [SYSTEM]),
    ("trailing_slashes_dropped", "/a//:/", {}, "", ["/a", "/", SYSTEM]),
    ("conf_after_the_variable", "/first", {
        "ld.so.conf": "# a comment\n/usr/local/lib\n  /with blanks/lib  \nrelative/lib\n"
                      "hwcap 1 nosegneg\n/commented # here\n\n"},
     "/own", ["/first", "/usr/local/lib", "/with blanks/lib", "/commented", SYSTEM, "/own"]),
    ("includes_in_sorted_order_relative_to_the_file", None, {
        "ld.so.conf": "/top\ninclude conf.d/*.conf\n/after\n",
        "conf.d/b.conf": "/b\n",
        "conf.d/a.conf": "/a1\n/a2\n",
        "conf.d/c.other": "/not-included\n"},
     "", ["/top", "/a1", "/a2", "/b", "/after", SYSTEM]),
    ("absolute_include_and_several_patterns", None, {
        "ld.so.conf": "include {root}/x.conf y.conf missing/*.conf\n",
        "x.conf": "/x\n",
        "y.conf": "/y\r\n"},
     "", ["/x", "/y", SYSTEM]),
    ("a_file_that_includes_itself_ends", None, {
        "ld.so.conf": "/again\ninclude ld.so.conf\n"},
     "", ["/again"] * 17 + [SYSTEM]),
    ("no_conf_file", "/a", {}, "", ["/a", SYSTEM]),
]


def probe_folders(library_path, conf, own):
    env = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}
    if library_path is not None:
        env["LD_LIBRARY_PATH"] = library_path
    done = subprocess.run([PROBE, conf, own], env=env, capture_output=True, check=True,
                          timeout=60)
    return [os.fsdecode(line) for line in done.stdout.split(b"\n")[:-1]]


def system_folders():
    """The system's folders as the kit's search has them, which the
    package's must have too: what is left without variable or conf."""
    return probe_folders(None, "/nonexistent/ld.so.conf", "")


def test_the_system_folders_are_the_loaders():
    folders = system_folders()
    assert folders[-2:] == ["/lib", "/usr/lib"]
    assert _search.folders(None, "/nonexistent/ld.so.conf", "") == folders


@pytest.mark.parametrize("library_path, files, own, expected", [case[1:] for case in CASES],
                         ids=[case[0] for case in CASES])
def test_the_kit_and_the_package_search_the_same_folders(tmp_path, library_path, files, own,
                                                         expected):
    for name, text in files.items():
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_text(text.format(root=tmp_path))
    conf = str(tmp_path / "ld.so.conf")
    system = system_folders()
    wanted = [folder for entry in expected
              for folder in (system if entry == SYSTEM else [entry])]
    assert probe_folders(library_path, conf, own) == wanted
    assert _search.folders(library_path, conf, own) == wanted


PLANTED = os.environ["VOLTKIT_TEST_PLANTED"]
MARKER = "planted-driver-loaded"


@pytest.mark.parametrize("library_path", [":/nonexistent", "/nonexistent::", ".", "../current"])
def test_a_library_in_the_current_directory_is_never_loaded(tmp_path, library_path):
    # The package without its libraries, so that only the system's search is
    # left; the current directory holds a library of each name whose code
    # leaves a marker there when it runs.
    site = tmp_path / "site"
    shutil.copytree(os.path.join(SOURCE, "voltkit"), site / "voltkit",
                    ignore=shutil.ignore_patterns("__pycache__", "*.so*", "standins"))
    current = tmp_path / "current"
    current.mkdir()
    for name in ("libwavegrab.so.1", "libpointread.so.1", "libD2K-DASK.so"):
        shutil.copy(PLANTED, current / name)
    lines, _ = run_python(
        "import voltkit\n"
        "for call in (voltkit.library_status, lambda: voltkit.read_point(0, 3)):\n"
        "    try:\n"
        "        call()\n"
        "    except voltkit.LibraryLoadError as e:\n"
        "        print('refused')\n",
        cwd=current, path_entries=[str(site)], LD_LIBRARY_PATH=library_path)
    assert lines == ["refused", "refused"]
    assert not (current / MARKER).exists()
