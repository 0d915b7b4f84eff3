"""Shared pieces of the soak, monkey and kill-test programs: finding the game, running it while
sampling its memory, and reading its trace."""
import atexit
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Lines a sanitizer build writes when it finds a fault.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer")


def game_binary(preset):
    """A private copy of the preset's game and of the data it reads, so a rebuild or a checkout
    during a long run changes nothing."""
    path = os.path.join(REPO, "build", preset, "apps", "rollway", "rollway")
    if not os.access(path, os.X_OK):
        sys.exit(f"{path} is missing: build it first "
                 f"(cmake --preset {preset} && cmake --build --preset {preset} --target rollway)")
    folder = tempfile.mkdtemp(prefix="rollway-harness-")
    atexit.register(shutil.rmtree, folder, True)
    copy = os.path.join(folder, "rollway")
    shutil.copy2(path, copy)
    content = os.path.join(folder, "content")
    shutil.copytree(os.path.join(REPO, "content"), content)
    os.environ["ROLLWAY_CONTENT"] = content
    return copy


def rss_kb(pid):
    """Resident memory of a process in KiB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def run_sampled(args, timeout, sample_every=0.1, env=None):
    """Runs the game; returns (status, stderr text, [(seconds, rss_kb)], timed_out)."""
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    samples = []
    err_chunks = []
    import threading
    reader = threading.Thread(target=lambda: err_chunks.append(proc.stderr.read()), daemon=True)
    reader.start()
    timed_out = False
    while proc.poll() is None:
        now = time.monotonic() - start
        if now > timeout:
            proc.kill()
            timed_out = True
            break
        kb = rss_kb(proc.pid)
        if kb:
            samples.append((now, kb))
        time.sleep(sample_every)
    proc.wait()
    reader.join(5)
    err = b"".join(err_chunks).decode("utf-8", "replace")
    return proc.returncode, err, samples, timed_out


def read_trace(path):
    """The trace's events; a last line cut short (a killed run) is dropped."""
    events = []
    with open(path, "rb") as f:
        for raw in f:
            try:
                events.append(json.loads(raw))
            except ValueError:
                break
    return events


def stuck_spans(events, fps, max_still_seconds, max_state_seconds, states_that_must_pass):
    """Problems seen in a trace: a ball that stops moving in a race (a paused race aside), a
    position that is not a number, a state that never ends. Returns a list of messages."""
    problems = []
    state = "NONE"
    state_since = 0
    last_z, z_since = None, 0
    for e in events:
        frame = e.get("frame", 0)
        if e["ev"] == "state":
            state, state_since = e["to"], frame
            last_z, z_since = None, frame
        elif e["ev"] == "snapshot":
            for key in ("x", "y", "z", "speed"):
                if key in e and (e[key] is None or not math.isfinite(e[key])):
                    problems.append(f"frame {frame}: ball {key} is {e[key]}")
                    return problems
            if state == "GAME" and e.get("paused"):
                # A paused race stands still on purpose: its time does not count.
                last_z, z_since = None, frame
            elif state == "GAME" and "z" in e:
                if last_z is None or e["z"] > last_z + 0.5:
                    last_z, z_since = e["z"], frame
                elif frame - z_since > max_still_seconds * fps:
                    problems.append(f"frame {frame}: the ball stands still at z {e['z']:.1f} "
                                    f"since frame {z_since}")
                    return problems
            if state in states_that_must_pass and frame - state_since > max_state_seconds * fps:
                problems.append(f"frame {frame}: stuck in {state} since frame {state_since}")
                return problems
    return problems


def sanitizer_report(err):
    for line in err.splitlines():
        if any(mark in line for mark in SANITIZER_MARKS):
            return line.strip()
    return None


def memory_growth(samples, warmup_fraction=0.25):
    """(first-quarter median, last-quarter median) of the samples after a warm-up, in KiB."""
    if len(samples) < 8:
        return None
    kept = [kb for _, kb in samples[int(len(samples) * warmup_fraction):]]
    q = max(1, len(kept) // 4)
    early = sorted(kept[:q])[q // 2]
    late = sorted(kept[-q:])[q // 2]
    return early, late
