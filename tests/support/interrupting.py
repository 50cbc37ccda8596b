"""A child Python interrupted by SIGINT while it acquires in real time: the
test of Ctrl-C and its benchmark share it. The child runs `code` with the
package's folder on its path and the kit's library folder as its first
argument; it is signalled once the stand-in's trace shows reads for `after`
seconds."""
import signal
import subprocess
import sys
import time
from typing import NamedTuple

from kit_support import read_trace_file

# The child: an acquisition that Ctrl-C ends, then a short one that must work.
CHILD = """
import sys, voltkit
voltkit.use_folder(sys.argv[1])
try:
    {acquisition}
except KeyboardInterrupt:
    print("interrupted", flush=True)
print(len(voltkit.acquire(1000.0, 10)))
"""


class Interrupted(NamedTuple):
    status: int
    output: str
    errors: bytes
    seconds_to_first_line: float  # from the signal to the child's first line
    seconds_to_exit: float  # from the signal to the child's end


def interrupt_child(code, bin_dir, env, trace, after=0.3, python=sys.executable):
    child = subprocess.Popen([python, "-c", code, str(bin_dir)], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env)
    try:
        deadline = time.monotonic() + 60
        while not any(call and call.function == "DAQmxReadAnalogF64"
                      for call in read_trace_file(trace)):
            if time.monotonic() > deadline or child.poll() is not None:
                raise RuntimeError("the child never read")
            time.sleep(0.05)
        time.sleep(after)
        child.send_signal(signal.SIGINT)
        signalled = time.monotonic()
        first = child.stdout.readline()
        to_first_line = time.monotonic() - signalled
        rest, errors = child.communicate(timeout=30)
        return Interrupted(child.returncode, (first + rest).decode(), errors, to_first_line,
                           time.monotonic() - signalled)
    finally:
        child.kill()
        child.wait()
