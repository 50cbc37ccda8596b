#!/usr/bin/env python3
"""Runs voltkit with its standard output into a pipe that nobody reads, as
`voltkit acquire ... | sleep 60` does, and says when the pipe is full. The
reader either stays through Ctrl-C ("stays", as a reader that ignores it)
or leaves with it ("leaves", as sleep does in a shell).

  pipe_writer_wrapper.py stays|leaves FOLDER COMMAND...

FOLDER gets `full` once the pipe holds what it takes, `status` with the
program's exit status at its end, and `stderr.txt`.
"""

import fcntl
import os
import signal
import subprocess
import sys
import termios
import time
from pathlib import Path

F_GETPIPE_SZ = 1032
STILL_SECONDS = 0.5


def main() -> int:
    how, folder, command = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
    read_end, write_end = os.pipe()
    reader = {"open": True}

    def leave(*_):
        if reader["open"]:
            reader["open"] = False
            os.close(read_end)

    signal.signal(signal.SIGINT, leave if how == "leaves" else signal.SIG_IGN)
    with open(folder / "stderr.txt", "wb") as errors:
        child = subprocess.Popen(command, stdout=write_end, stderr=errors,
                                 preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    os.close(write_end)
    capacity = fcntl.fcntl(read_end, F_GETPIPE_SZ)
    held, since = -1, time.monotonic()
    while child.poll() is None and reader["open"]:
        now = int.from_bytes(fcntl.ioctl(read_end, termios.FIONREAD, b"\0" * 4), "little")
        if now != held:
            held, since = now, time.monotonic()
        elif held >= capacity // 2 and time.monotonic() - since > STILL_SECONDS:
            (folder / "full").write_text(str(held))
            break
        time.sleep(0.05)
    (folder / "status").write_text(str(child.wait()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
