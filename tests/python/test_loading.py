"""Where voltkit finds the kit's libraries, in a fresh process each time:
the folder of use_folder(), then VOLTKIT_LIBRARY_PATH, then the package's
own folder, then the system's search (LD_LIBRARY_PATH); an error naming
every place tried when none has them; the stand-ins the package carries
used only after use_simulated_drivers(); the version, the kit's own, also in
the refusal of a library that lacks the package's exports."""
import os
import re
import shutil
import subprocess
import sys

import pytest

from conftest import BIN, SOURCE, python_environment, run_python
from kit_support import project_version

LIBRARIES = ["libwavegrab.so.1", "libpointread.so.1"]
DRIVERS = ["libnicaiu.so", "libD2K-DASK.so"]
# Prints the folder of the Wavegrab this process mapped, after loading it.
SHOW_LOADED = (
    "import os, voltkit\n"
    "{setup}\n"
    "voltkit.library_status()\n"
    "maps = open('/proc/self/maps').read().split()\n"
    "print(*sorted({{os.path.dirname(p) for p in maps if p.endswith('/libwavegrab.so.1')}}))\n")


def package_copy(folder, with_libraries):
    """The package's Python files, with or without the libraries the wheel
    puts beside them."""
    shutil.copytree(os.path.join(SOURCE, "voltkit"), folder / "voltkit",
                    ignore=shutil.ignore_patterns("__pycache__", "*.so*", "standins"))
    if with_libraries:
        for name in LIBRARIES:
            shutil.copy(os.path.join(BIN, name), folder / "voltkit")
    return folder / "voltkit"


def library_folder(folder):
    folder.mkdir()
    for name in LIBRARIES:
        shutil.copy(os.path.join(BIN, name), folder)
    return folder


# (case, use_folder given, VOLTKIT_LIBRARY_PATH given, libraries in the
# package, on LD_LIBRARY_PATH, where Wavegrab comes from)
ORDER = [
    ("use_folder_first", "given", "env", True, True, "given"),
    ("then_the_variable", None, "env", True, True, "env"),
    ("then_the_package", None, None, True, True, "package"),
    ("then_the_system", None, None, False, True, "system"),
]


@pytest.mark.parametrize("given, variable, in_package, on_system, loaded",
                         [case[1:] for case in ORDER], ids=[case[0] for case in ORDER])
def test_the_libraries_are_looked_for_in_order(tmp_path, given, variable, in_package, on_system,
                                               loaded):
    folders = {"given": library_folder(tmp_path / "given"), "env": library_folder(tmp_path / "env"),
               "system": library_folder(tmp_path / "system"),
               "package": package_copy(tmp_path / "site", in_package)}
    settings = {"LD_LIBRARY_PATH": str(folders["system"]) if on_system else None}
    if variable:
        settings["VOLTKIT_LIBRARY_PATH"] = str(folders[variable])
    setup = f"voltkit.use_folder({str(folders[given])!r})" if given else ""
    lines, _ = run_python(SHOW_LOADED.format(setup=setup), cwd=tmp_path,
                          path_entries=[str(tmp_path / "site")], **settings)
    assert lines == [str(folders[loaded])]


@pytest.mark.parametrize("folder, told", [
    ("missing", "there is no folder {}"),
    ("empty", "{} holds neither libwavegrab.so.1 nor libpointread.so.1"),
    ("drivers_only", "{} holds neither libwavegrab.so.1 nor libpointread.so.1"),
])
def test_use_folder_refuses_a_folder_without_the_libraries(kit, tmp_path, folder, told):
    given = tmp_path / folder
    if folder != "missing":
        given.mkdir()
    if folder == "drivers_only":
        for name in DRIVERS:
            shutil.copy(os.path.join(BIN, name), given)
    with pytest.raises(kit.LibraryLoadError) as refused:
        kit.use_folder(given)
    assert str(refused.value) == "voltkit.use_folder(): " + told.format(given)
    # The folder given before stays in force.
    assert kit.library_status().acquisition_driver == os.path.join(BIN, "libnicaiu.so")


def test_no_place_with_the_libraries_is_an_error_naming_each(tmp_path):
    package = package_copy(tmp_path / "site", with_libraries=False)
    lines, _ = run_python(
        "import voltkit\n"
        "try:\n"
        "    voltkit.library_status()\n"
        "except voltkit.LibraryLoadError as e:\n"
        "    print(isinstance(e, OSError))\n"
        "    print(e)\n",
        cwd=tmp_path, path_entries=[str(tmp_path / "site")])
    assert lines[0] == "True"
    text = "\n".join(lines[1:])
    assert text.startswith("voltkit cannot find libwavegrab.so.1; tried:")
    for place in ("use_folder(): not set", "VOLTKIT_LIBRARY_PATH: not set",
                  f"the package's folder: no {package}/libwavegrab.so.1",
                  "the system's library folders (LD_LIBRARY_PATH's absolute entries, those of "
                  "/etc/ld.so.conf, the system's): no libwavegrab.so.1 in "):
        assert place in text
    assert re.search(r"voltkit\.use_folder\(path\) or VOLTKIT_LIBRARY_PATH", text)
    assert "use_simulated_drivers()" in text


def test_the_stand_ins_are_used_only_when_asked_for(tmp_path):
    lines, errors = run_python(
        "import voltkit\n"
        "print(voltkit.library_status().status)\n"
        "try:\n"
        "    voltkit.read_point(0, 3)\n"
        "except voltkit.LibraryLoadError as e:\n"
        "    print('libD2K-DASK.so' in str(e))\n"
        "voltkit.use_simulated_drivers()\n"
        "status, text = voltkit.library_status()\n"
        "print(status, text.endswith('/voltkit/standins/libnicaiu.so ready'))\n"
        "print(len(voltkit.acquire(1000.0, 10)), voltkit.read_point(0, 3))\n",
        cwd=tmp_path, path_entries=[SOURCE], NISIM_VIRTUAL_TIME="1")
    assert lines == ["-900001", "True", "0 True", "10 -7.006105006105006"]
    assert errors == b""


# After use_simulated_drivers(), an acquisition and a reading; then the files
# the process mapped of each driver's name, and those library_status() names.
SHOW_DRIVERS = (
    "import os, voltkit\n"
    "voltkit.use_simulated_drivers()\n"
    "print(len(voltkit.acquire(1000.0, 10)), voltkit.read_point(0, 3))\n"
    "maps = open('/proc/self/maps').read().split()\n"
    "for name in ('libnicaiu.so', 'libD2K-DASK.so'):\n"
    "    print(*sorted({p for p in maps if p.endswith('/' + name)}))\n"
    "status = voltkit.library_status()\n"
    "print(status.acquisition_driver)\n"
    "print(status.card_driver)\n")


def private_ld_so_conf(conf):
    """The command that runs what follows it with `conf` in place of
    /etc/ld.so.conf, in a mount namespace of its own (root only)."""
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            'mount --bind "$0" /etc/ld.so.conf && exec "$@"', str(conf)]


def can_replace_ld_so_conf():
    try:
        return subprocess.run(private_ld_so_conf("/etc/ld.so.conf") + ["true"],
                              capture_output=True, timeout=60).returncode == 0
    except OSError:
        return False


@pytest.mark.parametrize("place", ["LD_LIBRARY_PATH", "ld.so.conf"])
def test_installed_drivers_win_over_the_stand_ins(tmp_path, place):
    # Copies of the stand-ins stand for the vendors' drivers, told apart by
    # the file the process mapped.
    system = tmp_path / "system"
    system.mkdir()
    for name in DRIVERS:
        shutil.copy(os.path.join(BIN, name), system)
    settings, command = {"NISIM_VIRTUAL_TIME": "1"}, [sys.executable, "-c", SHOW_DRIVERS]
    if place == "LD_LIBRARY_PATH":
        settings["LD_LIBRARY_PATH"] = str(system)
    else:
        if not can_replace_ld_so_conf():
            pytest.skip("no mount namespace of our own here (needs root and unshare)")
        conf = tmp_path / "ld.so.conf"
        conf.write_text(f"{system}\ninclude /etc/ld.so.conf.d/*.conf\n")
        command = private_ld_so_conf(conf) + command
    done = subprocess.run(command, cwd=tmp_path, capture_output=True, timeout=300,
                          env=python_environment([SOURCE], **settings))
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    drivers = [str(system / name) for name in DRIVERS]
    assert done.stdout.decode().splitlines() == ["10 -7.006105006105006"] + drivers + drivers


@pytest.mark.parametrize("in_system, beside, loaded", [
    (True, True, "system32"),
    (False, True, "standins"),
    (True, False, "system32"),
    (False, False, None),
])
def test_on_windows_the_system_directory_gives_the_card_driver_first(
        tmp_path, monkeypatch, in_system, beside, loaded):
    # The package's choice as on Windows, with native libraries under the
    # Windows names (tests/pointread/installed_card_driver.py holds what
    # follows from it under wine: Pointread bound to the module loaded first).
    loading = sys.modules["voltkit._loading"]
    folders = {"system32": tmp_path / "system32", "standins": tmp_path / "standins"}
    for name, wanted in (("system32", in_system), ("standins", beside)):
        folders[name].mkdir()
        if wanted:
            shutil.copy(os.path.join(BIN, "libD2K-DASK.so"), folders[name] / "D2K-DASK.dll")
    monkeypatch.setattr(loading, "_WINDOWS", True)
    monkeypatch.setattr(loading, "CARD_DRIVER_FILE", "D2K-DASK.dll")
    monkeypatch.setattr(loading, "_system_directory", lambda: str(folders["system32"]))
    driver = loading._card_driver(str(folders["standins"]))
    if loaded is None:
        assert driver is None
    else:
        assert driver[1] == str(folders[loaded] / "D2K-DASK.dll")


def test_a_package_without_stand_ins_says_so(tmp_path):
    package_copy(tmp_path / "site", with_libraries=True)
    lines, _ = run_python(
        "import voltkit\n"
        "try:\n"
        "    voltkit.use_simulated_drivers()\n"
        "except voltkit.LibraryLoadError as e:\n"
        "    print(e)\n",
        cwd=tmp_path, path_entries=[str(tmp_path / "site")])
    assert lines[0].startswith("voltkit has no stand-ins in ") and "wheels" in lines[0]


def test_the_version_is_the_kits(kit):
    assert kit.__version__ == project_version()


def test_a_library_without_the_packages_exports_names_the_kit_it_needs(tmp_path):
    # Pointread in Wavegrab's place: a library of the kit that lacks its exports.
    folder = tmp_path / "older"
    folder.mkdir()
    shutil.copy(os.path.join(BIN, "libpointread.so.1"), folder / "libwavegrab.so.1")
    shutil.copy(os.path.join(BIN, "libD2K-DASK.so"), folder)
    lines, _ = run_python(
        "import voltkit\n"
        f"voltkit.use_folder({str(folder)!r})\n"
        "try:\n"
        "    voltkit.acquire(1000.0, 1)\n"
        "except voltkit.LibraryLoadError as e:\n"
        "    print(e)\n", cwd=tmp_path, path_entries=[SOURCE])
    kit = ".".join(project_version().split(".")[:2])
    assert lines == [f"{folder / 'libwavegrab.so.1'} lacks LVDLLStatus: it is older than the "
                     f"kit {kit} this package needs"]


def test_a_failed_load_is_caught_as_a_voltkit_error_and_as_an_os_error(tmp_path):
    package_copy(tmp_path / "site", with_libraries=False)
    lines, _ = run_python(
        "import voltkit\n"
        "for kind in (voltkit.VoltKitError, OSError):\n"
        "    try:\n"
        "        voltkit.library_status()\n"
        "    except kind as e:\n"
        "        print(kind.__name__, type(e).__name__)\n",
        cwd=tmp_path, path_entries=[str(tmp_path / "site")])
    assert lines == ["VoltKitError LibraryLoadError", "OSError LibraryLoadError"]
