"""Library calls that last as long as an acquisition, run so that Ctrl-C
still reaches the caller: a thread makes the call while the calling thread
waits for it in short steps (Python handles a signal only between its own
steps, never inside a foreign call). An interrupt, or any other exception,
cancels the call and waits for it to end before it passes on, so the
library never writes into memory the caller no longer holds. The wait is on
an event of its own: an interrupted Thread.join may take a running thread
for ended."""
import threading

# How often the waiting thread looks for an interrupt, in seconds.
_STEP = 0.05


def call_cancellably(call, cancel):
    """call()'s result; cancel() stops it when the wait is interrupted."""
    outcome = []
    done = threading.Event()

    def run():
        try:
            outcome.append((call(), None))
        except BaseException as error:  # handed to the waiting thread
            outcome.append((None, error))
        finally:
            done.set()

    threading.Thread(target=run, name="voltkit call", daemon=True).start()
    try:
        while not done.wait(_STEP):
            pass
    except BaseException:
        cancel()
        _wait_regardless(done)
        raise
    result, error = outcome[0]
    if error is not None:
        raise error
    return result


def _wait_regardless(done):
    """Waits for the cancelled call even through further interrupts."""
    while not done.is_set():
        try:
            done.wait(_STEP)
        except KeyboardInterrupt:
            continue
