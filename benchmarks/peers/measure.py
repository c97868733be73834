#!/usr/bin/env python3
"""Measures the editor and its peer editors side by side on one X display, interleaved.

Each repeat runs every editor in turn (ours, Geany, Kate, Bluefish, ours, ...), each step a fresh
start with private settings:
  no file       start to the first window painted and to all start windows painted, to idle;
                peak memory; idle CPU; the table dialog from the command to painted
  20 MB page    start to the page's window painted, open to idle; peak memory; idle CPU; the first
                Ctrl+End; single keys at the end (CPU and bytes written in the 1.5 s after each,
                wall time to idle; the first, which makes the page modified, apart); steady
                typing (bytes written and CPU a second); the table dialog; Ctrl+End, undo and
                redo after an edit at the start
  50 MB line    a page of one 50 MB line: open to idle, peak memory beyond the empty program,
                single keys at its end
CPU is that of the editor's whole process tree (the editor, its children and every process of its
session), and the X server's CPU in the same time is reported beside it. "Painted" is a window
mapped (X MapNotify) and its first picture drawn (X Damage), seen by window_events. Run through
peers_benchmark, which sets up the display, the window manager and the packages.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
NS = 1e9

# Keysyms for window_events.
KEYSYMS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "alt": 0xFFE9, "End": 0xFF57, "Home": 0xFF50,
           "Escape": 0xFF1B, "Return": 0xFF0D}


def keysyms(keys):
    """"ctrl+End" -> "ffe3 ff57"; a single character stands for its own keysym."""
    return " ".join(f"{KEYSYMS[p] if p in KEYSYMS else ord(p):x}" for p in keys.split("+"))


# The page of benchmarks/edytor (MakeDocument there): Polish text in Windows-1250, styles,
# scripts, tables, comments, CRLF lines of ordinary length. It also declares its charset; the
# peers are told the charset too (Geany and Bluefish in their settings, Kate with --encoding).
BLOCK = ('<div class="akapit" id="a1"><p align="left">Zażółć gęślą jaźń, '
         "<b>pchnąć</b> w tę łódź jeża lub ośm skrzyń fig.</p></div>{nl}"
         "<style>p.x {{ color: #102030; margin: 0 2px; }}</style>{nl}"
         '<script>function f(a) {{ return a * 2 + "tekst"; }}</script>{nl}'
         "<table border=1><tr><td>Łódź</td><td>Kraków</td></tr></table>{nl}"
         "<!-- komentarz -->{nl}")
HEAD = ('<html><head><meta http-equiv="content-type" content="text/html; charset=windows-1250">'
        "<title>Test</title></head><body>{nl}")
TAIL = "</body></html>\r\n"


def make_page(path, megabytes, nl="\r\n"):
    """The page; with nl="" the whole body is one line (the head and tail lines around it)."""
    block = BLOCK.format(nl=nl).encode("cp1250")
    head = HEAD.format(nl="\r\n").encode("cp1250")
    tail = ("\r\n" + TAIL if not nl else TAIL).encode("cp1250")
    size = megabytes * 1024 * 1024
    count = max(0, -(-(size - len(head)) // len(block)))
    with open(path, "wb") as out:
        out.write(head + block * count + tail)
    return len(head) + len(block) * count + len(tail)


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def stat_fields(pid):
    """Fields of /proc/PID/stat after the command name (fields[0] is the state), or None."""
    text = read(f"/proc/{pid}/stat")
    return text.rsplit(")", 1)[1].split() if ")" in text else None


def process_tree(root):
    """The root, its descendants, and every process of its session (start_new_session: the
    session's id is the root's pid), so helpers started through a fork and re-parented count."""
    parents, members = {}, {root}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        fields = stat_fields(name)
        if not fields:
            continue
        pid = int(name)
        parents[pid] = int(fields[1])
        if int(fields[3]) == root:
            members.add(pid)
    grown = True
    while grown:
        grown = False
        for pid, parent in parents.items():
            if parent in members and pid not in members:
                members.add(pid)
                grown = True
    return sorted(members)


class Meter:
    """CPU and disk writes of a process tree and of the X server, from a start until now.

    fine: the threads' schedstat (ns), sampled on every poll; a thread that ends loses its CPU
    since the poll before. stat: utime+stime(+cutime+cstime of reaped children) of each process
    of the tree from /proc/PID/stat, 10 ms ticks, complete. Disk: write_bytes of /proc/PID/io
    (bytes the processes caused to be written to the disk, counted when written into the page
    cache), each process's threads together."""

    def __init__(self, root, xserver, epsilon=1.0):
        self.root, self.xserver = root, xserver
        self.members = process_tree(root)
        self.scanned = time.monotonic()
        self.threads = {}  # tid -> (owner, last schedstat ns)
        self.fine = {"tree": 0, "x": 0}
        self.io0, self.stat0 = self._io(), self._stat()
        self.poll(first=True)
        # The end of the work: when the tree's CPU last grew by more than epsilon (ms).
        self.epsilon = epsilon
        self.last_growth, self.anchor = time.monotonic_ns(), 0

    def _pids(self):
        if time.monotonic() - self.scanned > 0.25:
            self.members = process_tree(self.root)
            self.scanned = time.monotonic()
        return [(p, "tree") for p in self.members] + ([(self.xserver, "x")] if self.xserver else [])

    def poll(self, first=False):
        for pid, owner in self._pids():
            try:
                tids = os.listdir(f"/proc/{pid}/task")
            except OSError:
                continue
            for tid in tids:
                text = read(f"/proc/{pid}/task/{tid}/schedstat")
                if not text:
                    continue
                value = int(text.split()[0])
                known = self.threads.get(tid)
                if not first:
                    self.fine[owner] += value - (known[1] if known else 0)
                self.threads[tid] = (owner, value)

    def _stat(self):
        totals = {"tree": 0, "x": 0}
        for pid, owner in self._pids():
            fields = stat_fields(pid)
            if fields:
                totals[owner] += sum(int(fields[i]) for i in (11, 12, 13, 14))
        return totals

    def _io(self):
        total = 0
        for pid in self.members:
            for line in read(f"/proc/{pid}/io").splitlines():
                if line.startswith("write_bytes:"):
                    total += int(line.split()[1])
        return total

    def cpu_ms(self):
        self.poll()
        cpu = self.fine["tree"] / 1e6
        if cpu - self.anchor > self.epsilon:
            self.anchor, self.last_growth = cpu, time.monotonic_ns()
        return cpu

    def result(self):
        self.poll()
        stat = self._stat()
        return {"cpu": self.fine["tree"] / 1e6, "x": self.fine["x"] / 1e6,
                "cpu_stat": (stat["tree"] - self.stat0["tree"]) * 1000 / TICK,
                "written": self._io() - self.io0}


def peak_mb(pids):
    """VmHWM of each process of the tree, added up (an upper bound: shared pages count twice)."""
    total = 0
    for pid in pids:
        for line in read(f"/proc/{pid}/status").splitlines():
            if line.startswith("VmHWM:"):
                total += int(line.split()[1])
    return total / 1024


def rss_mb(pid):
    """VmRSS of one process (the X server's pictures of the windows and its pixmaps)."""
    for line in read(f"/proc/{pid}/status").splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return float("nan")


def alive(pid):
    """Raises when the process has ended: a zombie's figures would stand still and look idle."""
    fields = stat_fields(pid)
    if not fields or fields[0] in ("Z", "X"):
        raise RuntimeError(f"process {pid} ended during the run")


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.split()


class WindowEvents:
    """window_events running beside the editors: maps, drawings and the times of sent input."""

    # A first drawing this soon after the map, all one colour, is the X server's fill of the
    # window's background (ours had one; the program's own picture needs the expose round trip
    # and a paint: the peers' first pictures come 6 ms and more after the map). One that is not
    # plain is the program's first frame, shown by the server at the map (ours now).
    FILL_NS = 2e6

    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("window_events did not start")
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        self.maps = {}      # window -> (pid, t)
        self.drawings = {}  # window -> [t, ...]
        self.inputs = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            f = line.split()
            with self.lock:
                if f[0] == "map":
                    # X reuses the ids of a client that has gone: a new window starts afresh.
                    self.maps[int(f[1])] = (int(f[2]), int(f[3]))
                    self.drawings[int(f[1])] = []
                elif f[0] == "damage":
                    self.drawings.setdefault(int(f[1]), []).append((int(f[2]), f[4]))
                elif f[0] == "input":
                    self.inputs.append(int(f[1]))
                self.changed.notify_all()

    def send(self, command):
        """Sends a click or keys; the time (monotonic ns) the last press was sent."""
        with self.lock:
            count = len(self.inputs)
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        with self.lock:
            if not self.changed.wait_for(lambda: len(self.inputs) > count, 5):
                raise RuntimeError(f"window_events did not send {command}")
            return self.inputs[-1]

    def key(self, keys):
        return self.send("key " + keysyms(keys))

    def picture(self, window):
        """(mapped, the program's first picture) in monotonic ns; picture None while not drawn."""
        mapped = self.maps[window][1]
        drawn = self.drawings.get(window, [])
        if drawn and drawn[0][0] - mapped < self.FILL_NS and drawn[0][1] == "plain":
            drawn = drawn[1:]
        return mapped, drawn[0][0] if drawn else None

    def windows(self, pids, since):
        """Windows of the processes mapped at or after since: {window: (mapped, picture)}."""
        with self.lock:
            return {w: self.picture(w) for w, (pid, t) in self.maps.items()
                    if pid in pids and t >= since}

    def wait_new_window(self, pids, since, timeout):
        """The first window of pids mapped after since, once painted: (window, mapped, picture)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.windows(pids, since)
            if found:
                window = min(found, key=lambda w: found[w][0])
                if found[window][1] is not None:
                    return (window,) + found[window]
            time.sleep(0.005)
        return None

    def stop(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
        except OSError:
            pass
        self.proc.wait()


def ms(a, b):
    return (b - a) / 1e6


class Editor:
    def __init__(self, name, command, file_args, cache, prepare=None, redo="ctrl+y",
                 dialog=None):
        self.name, self.command, self.file_args, self.cache = name, command, file_args, cache
        self.prepare, self.redo = prepare, redo
        # A function (run, window) that opens the table dialog and returns the input's time, or
        # None where the editor has no such dialog.
        self.dialog = dialog

    def start(self, work, page=None):
        """Starts the editor with private settings in work: (process, start time in ns)."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "SUDO_USER", "QT_QPA_PLATFORM",
                            "SESSION_MANAGER", "XDG_SESSION_ID")}
        for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_STATE_HOME", "state"), ("XDG_DATA_HOME", "data"),
                         ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(work, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            os.chmod(path, 0o700)
            env[var] = path
        env["XDG_CACHE_HOME"] = self.cache
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        if self.prepare:
            self.prepare(work)
        argv = self.command(work) + (self.file_args(page) if page else [])
        output = open(os.path.join(work, "output.txt"), "wb")
        t0 = time.monotonic_ns()
        proc = subprocess.Popen(argv, env=env, cwd=work, stdin=subprocess.DEVNULL,
                                stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        output.close()
        proc.output = os.path.join(work, "output.txt")
        return proc, t0

    @staticmethod
    def find_window(proc, page=None, timeout=120):
        """The window to type in: with a page the one whose title names it, else the first."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            args = ["search", "--all", "--onlyvisible", "--pid", str(proc.pid)]
            if page:
                args += ["--name", os.path.basename(page)]
            found = xdotool(*args, check=False)
            if found:
                return found[0]
            if proc.poll() is not None:
                raise RuntimeError(f"exited ({proc.returncode}) before its window")
            # Not the timing (window_events sees the map); xdotool's searches load the X server.
            time.sleep(0.05)
        raise RuntimeError(f"no window in {timeout:.0f} s")

    @staticmethod
    def stop(proc):
        ended = proc.poll()
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()
        if ended is not None:
            # It ended by itself: say how, with the end of what it printed.
            with open(proc.output, errors="replace") as f:
                tail = "".join(f.readlines()[-10:])
            print(f"  {proc.args[0]} ended by itself with status {ended}; its last output:\n{tail}",
                  file=sys.stderr, flush=True)


def geany_settings(work):
    # Geany guesses ISO-8859-1 for the page (its charset declaration is not read); told here.
    folder = os.path.join(work, "config", "geany")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "geany.conf"), "w") as out:
        out.write("[geany]\npref_editor_default_open_encoding=WINDOWS-1250\n")


def kate_session(work):
    # Kate's LSP client looks for an HTML language server; without one (none is installed here)
    # its warning keeps the output tab blinking, ~15 ms CPU a second. Off in the new session.
    folder = os.path.join(work, "data", "kate")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "anonymous.katesession"), "w") as out:
        out.write("[Kate Plugins]\nlspclientplugin=false\n")


def bluefish_settings(work):
    # Bluefish reads the page's meta charset; its own encoding for files without one is set to
    # the page's as well. Its files live in ~/.bluefish (HOME is the private folder). A window
    # of its own, not a message to a running one; the one-line page opened as it is, without
    # its question whether to split long lines.
    folder = os.path.join(work, "home", ".bluefish")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "rcfile-2.0"), "w") as out:
        out.write("config_version: 2.2.12\nnewfile_default_encoding: WINDOWS-1250\n"
                  "open_in_running_bluefish: 0\nshow_long_line_warning: 0\n")


# The table dialog: ours from its tool button on the bar's "Tabele" page (the bar's default
# layout on a 1600-wide screen: benchmarks/dialogs/table_click.sh), Bluefish from its key for
# Dialogs > Table > Table... (Shift+Alt+T).
def ours_table_dialog(run, window):
    xdotool("mousemove", "322", "85", "click", "1")  # the "Tabele" page
    time.sleep(0.5)
    return run.events.send("click 218 55")


def bluefish_table_dialog(run, window):
    return run.events.key("shift+alt+t")


def editors(root, scratch, names, before=None, before_name=None):
    def cache(name):
        path = os.path.join(scratch, "cache-" + name)
        os.makedirs(path, exist_ok=True)
        return path

    known = {
        "ours": Editor("ours", lambda w: [os.path.join(root, "build", "Ketra2000")],
                       lambda p: [p], cache("ours"), dialog=ours_table_dialog),
        "Geany": Editor("Geany", lambda w: ["geany", "--new-instance", "--no-session",
                                            "--config", os.path.join(w, "config", "geany")],
                        lambda p: [p], cache("geany"), geany_settings),
        "Kate": Editor("Kate", lambda w: ["kate", "--startanon"],
                       lambda p: ["--encoding", "windows-1250", p], cache("kate"),
                       kate_session, redo="ctrl+shift+z"),
        "Bluefish": Editor("Bluefish", lambda w: ["bluefish"], lambda p: [p],
                           cache("bluefish"), bluefish_settings, redo="ctrl+shift+z",
                           dialog=bluefish_table_dialog),
    }
    if before:
        # An earlier build of ours (a program folder: Ketra2000 beside System/ and Resources/).
        known["before"] = Editor(before_name, lambda w: [os.path.join(before, "Ketra2000")],
                                 lambda p: [p], cache("before"), dialog=ours_table_dialog)
    return [known[n] for n in names]


class Figures:
    def __init__(self):
        self.rows = {}  # row -> editor -> values, one a run

    def add(self, row, editor, value):
        self.rows.setdefault(row, {}).setdefault(editor, []).append(value)


class Run:
    def __init__(self, args, figures, events, xserver):
        self.args, self.figures, self.events, self.xserver = args, figures, events, xserver
        self.gave_up = set()  # (editor, step) that timed out once: not tried again
        self.failures = 0

    def wait_idle(self, meter, timeout):
        """Until the tree's CPU grows by less than epsilon over quiet seconds; the monotonic ns
        of the last growth seen (the work's end) and whether it got idle in time."""
        start = time.monotonic()
        meter.cpu_ms()
        while True:
            time.sleep(0.01)
            meter.cpu_ms()
            if (time.monotonic_ns() - meter.last_growth) / NS >= self.args.quiet:
                return meter.last_growth, True
            if time.monotonic() - start > timeout:
                print(f"  (pid {meter.root} still busy after {timeout:.0f} s)", file=sys.stderr)
                return meter.last_growth, False

    def failed_shot(self, editor):
        """The screen as the step failed, while the editor still runs."""
        if self.args.screenshots:
            self.failures += 1
            shot = os.path.join(self.args.screenshots, f"failed-{self.failures}-{editor.name}.png")
            subprocess.run(["import", "-window", "root", shot], check=False)

    def meter(self, pid):
        return Meter(pid, self.xserver, self.args.epsilon * 1000)

    def add(self, editor, row, value):
        self.figures.add(row, editor.name, value)

    def add_work(self, editor, row, result, wall=None):
        """A step's CPU (tree, fine), the X server's beside it and, given, its wall time."""
        self.add(editor, row + ", CPU (ms)", result["cpu"])
        self.add(editor, row + ", CPU ticks (ms) [stat]", result["cpu_stat"])
        self.add(editor, row + ", X server CPU (ms)", result["x"])
        if wall is not None:
            self.add(editor, row + ", wall to idle (ms)", wall)

    def action(self, editor, pid, row, keys):
        """Keys to the focused window: CPU until idle again, and the wall time to that."""
        meter = self.meter(pid)
        sent = self.events.key(keys)
        end, _ = self.wait_idle(meter, self.args.timeout)
        alive(pid)
        self.add_work(editor, row, meter.result(), max(0.0, ms(sent, end)))

    def settle(self, pid):
        """Lets work started later by a change (ours: the recovery journal) run."""
        time.sleep(self.args.settle)
        self.wait_idle(self.meter(pid), self.args.timeout)

    def idle(self, editor, pid, label):
        meter = self.meter(pid)
        time.sleep(self.args.idle_seconds)
        alive(pid)
        self.add_work(editor, f"idle {self.args.idle_seconds:g} s, {label}", meter.result())

    def start_painted(self, editor, proc, t0, label, page=None):
        """From the start to the first window painted and (with a page) to the page's window
        painted; the window to type in."""
        window = int(Editor.find_window(proc, page), 0)
        end = time.monotonic() + 30
        while time.monotonic() < end:
            shown = self.events.windows(set(process_tree(proc.pid)), t0)
            if window in shown and shown[window][1] is not None:
                break
            time.sleep(0.05)
        else:
            raise RuntimeError("its window was not painted in 30 s")
        pictures = [p for _, p in shown.values() if p is not None]
        self.add(editor, f"start to the first window painted, {label} (ms)", ms(t0, min(pictures)))
        if page:
            self.add(editor, f"start to the page's window painted, {label} (ms)",
                     ms(t0, shown[window][1]))
        return window

    def unpainted(self, editor, proc, t0, label):
        """The longest a start window was on the screen (mapped) without its picture."""
        shown = self.events.windows(set(process_tree(proc.pid)), t0)
        now = time.monotonic_ns()
        self.add(editor, f"start to every start window painted, {label} (ms)",
                 max(ms(t0, p if p is not None else now) for _, p in shown.values()))
        self.add(editor, f"start, longest a window was mapped before its picture, {label} (ms)",
                 max(ms(m, p if p is not None else now) for m, p in shown.values()))

    def table_dialog(self, editor, proc, window, label):
        row = f"table dialog, command to painted, {label} (ms)"
        if not editor.dialog:
            return
        self.focus(window)
        sent = editor.dialog(self, window)
        found = self.events.wait_new_window(set(process_tree(proc.pid)), sent, 10)
        if not found:
            raise RuntimeError("the table dialog did not appear")
        dialog, mapped, picture = found
        title = " ".join(xdotool("getwindowname", str(dialog), check=False))
        self.add(editor, row, ms(sent, picture))
        self.add(editor, f"table dialog, command to mapped, {label} (ms)", ms(sent, mapped))
        if self.args.verbose:
            print(f"    {editor.name}: dialog \"{title}\"", flush=True)
        time.sleep(0.3)
        self.events.key("Escape")
        end = time.monotonic() + 5
        while xdotool("search", "--onlyvisible", "--pid", str(proc.pid), check=False).count(str(dialog)):
            if time.monotonic() > end:
                raise RuntimeError("the table dialog did not close on Escape")
            time.sleep(0.05)
        self.focus(window)

    def xserver_growth(self, editor, before, label):
        """What the X server holds for the editor's windows (GTK's and Qt 5's pictures live
        there; ours are shared memory, counted in both)."""
        if self.xserver:
            self.add(editor, f"X server memory, growth from the start to idle, {label} (MB)",
                     rss_mb(self.xserver) - before)

    def no_file(self, editor, work):
        x_before = rss_mb(self.xserver) if self.xserver else 0
        proc, t0 = editor.start(work)
        try:
            meter = self.meter(proc.pid)
            window = self.start_painted(editor, proc, t0, "no file")
            end, _ = self.wait_idle(meter, self.args.timeout)
            self.add(editor, "start to idle, no file (ms)", ms(t0, end))
            self.unpainted(editor, proc, t0, "no file")
            self.add_work(editor, "start, no file", meter.result())
            self.add(editor, "peak memory, no file (MB)", peak_mb(process_tree(proc.pid)))
            self.xserver_growth(editor, x_before, "no file")
            self.idle(editor, proc.pid, "no file")
            self.table_dialog(editor, proc, window, "no file")
        except RuntimeError:
            self.failed_shot(editor)
            raise
        finally:
            editor.stop(proc)

    def one_key(self, editor, pid, label):
        """One key typed: CPU and bytes written in the 1.5 s after it, wall time to idle."""
        meter = self.meter(pid)
        sent = self.events.key("a")
        while time.monotonic_ns() - sent < self.args.key_window * NS:
            meter.cpu_ms()
            time.sleep(0.01)
        window = meter.result()
        end, _ = self.wait_idle(meter, self.args.timeout)
        alive(pid)
        return window, max(0.0, ms(sent, end))

    def add_keys(self, editor, keys, where):
        """The first key (the page becomes modified: ours writes the journal's base copy then)
        apart from the later ones (their median, and the worst in the detail table)."""
        span = f"{self.args.key_window:g} s"
        groups = [(f"first key {where} (the page becomes modified)", keys[:1], False)]
        if len(keys) > 1:
            groups.append((f"later key {where}", keys[1:], True))
        for label, group, later in groups:
            for part, row in (("cpu", f"{label}, CPU in the {span} after it (ms)"),
                              ("x", f"{label}, X server CPU in the {span} (ms)"),
                              ("written", f"{label}, bytes written in the {span}")):
                values = [k[0][part] for k in group]
                self.add(editor, row + (" [median]" if later else ""), statistics.median(values))
                if later:
                    self.add(editor, row + " [worst]", max(values))
            self.add(editor, f"{label}, wall to idle (ms)", statistics.median(k[1] for k in group))

    def typing(self, editor, pid):
        """Steady typing (--typing-seconds, a key each --typing-delay ms): bytes written and CPU
        a second, over the typing."""
        count = int(self.args.typing_seconds * 1000 / self.args.typing_delay)
        meter = self.meter(pid)
        t0 = time.monotonic()
        typist = subprocess.Popen(["xdotool", "type", "--delay", str(self.args.typing_delay),
                                   "b" * count])
        while typist.poll() is None:
            meter.poll()
            time.sleep(0.02)
        seconds = time.monotonic() - t0
        result = meter.result()
        self.add(editor, "steady typing, bytes written a second", result["written"] / seconds)
        self.add(editor, "steady typing, CPU a second (ms)", result["cpu"] / seconds)
        self.add(editor, "steady typing, X server CPU a second (ms)", result["x"] / seconds)
        self.settle(pid)

    @staticmethod
    def focus(window):
        """The window active and focused, so keys sent to the display reach it; checked."""
        end = time.monotonic() + 5
        while time.monotonic() < end:
            xdotool("windowactivate", "--sync", str(window), check=False)
            xdotool("windowfocus", "--sync", str(window), check=False)
            if xdotool("getactivewindow", check=False) == [str(window)]:
                return
            time.sleep(0.2)
        raise RuntimeError(f"window {window} could not be made active")

    def page(self, editor, work, page):
        x_before = rss_mb(self.xserver) if self.xserver else 0
        proc, t0 = editor.start(work, page)
        pid = proc.pid
        try:
            meter = self.meter(pid)
            window = self.start_painted(editor, proc, t0, "20 MB page", page)
            end, _ = self.wait_idle(meter, self.args.load_timeout)
            self.add(editor, "open the 20 MB page: start to idle (ms)", ms(t0, end))
            self.unpainted(editor, proc, t0, "20 MB page")
            if self.args.verbose:
                titles = [" ".join(xdotool("getwindowname", str(w), check=False))
                          for w in self.events.windows(set(process_tree(pid)), t0)]
                print(f"    {editor.name}: windows {titles}", flush=True)
            self.add_work(editor, "open the 20 MB page", meter.result())
            self.add(editor, "peak memory, 20 MB page (MB)", peak_mb(process_tree(pid)))
            self.xserver_growth(editor, x_before, "20 MB page")
            self.idle(editor, pid, "20 MB page")
            self.focus(window)
            self.settle(pid)
            self.action(editor, pid, "first Ctrl+End", "ctrl+End")
            self.settle(pid)
            keys = []
            for _ in range(self.args.keys):
                keys.append(self.one_key(editor, pid, "20 MB page"))
                self.settle(pid)
            self.add_keys(editor, keys, "at the end of the 20 MB page")
            self.typing(editor, pid)
            self.table_dialog(editor, proc, window, "20 MB page")
            self.settle(pid)
            self.events.key("ctrl+Home")
            self.settle(pid)
            self.events.key("x")
            self.settle(pid)
            self.action(editor, pid, "Ctrl+End after an edit at the start", "ctrl+End")
            self.settle(pid)
            self.action(editor, pid, "undo at the end of that edit", "ctrl+z")
            self.settle(pid)
            self.events.key("ctrl+End")
            self.settle(pid)
            self.action(editor, pid, "redo after that undo", editor.redo)
            self.settle(pid)
            self.add(editor, "peak memory after the edits, 20 MB page (MB)",
                     peak_mb(process_tree(pid)))
            if self.args.screenshots:
                runs = len(self.figures.rows["peak memory, 20 MB page (MB)"][editor.name])
                shot = os.path.join(self.args.screenshots, f"{editor.name}-{runs}.png")
                subprocess.run(["import", "-window", "root", shot], check=False)
        except RuntimeError:
            self.failed_shot(editor)
            raise
        finally:
            editor.stop(proc)

    def line(self, editor, work, page):
        if (editor.name, "line") in self.gave_up:
            return
        proc, t0 = editor.start(work, page)
        pid = proc.pid
        try:
            meter = self.meter(pid)
            window = Editor.find_window(proc, page, self.args.line_timeout)
            end, idle = self.wait_idle(meter, self.args.line_timeout)
            if not idle:
                self.gave_up.add((editor.name, "line"))
                self.add(editor, f"peak memory, 50 MB line, still busy at {self.args.line_timeout:g} s (MB)",
                         peak_mb(process_tree(pid)))
                raise RuntimeError(f"the 50 MB line not open and idle in {self.args.line_timeout:g} s"
                                   " (not tried again)")
            self.add(editor, "open the 50 MB line: start to idle (ms)", ms(t0, end))
            self.add_work(editor, "open the 50 MB line", meter.result())
            self.add(editor, "peak memory, 50 MB line (MB)", peak_mb(process_tree(pid)))
            self.focus(window)
            self.settle(pid)
            self.events.key("ctrl+End")
            self.settle(pid)
            keys = []
            for _ in range(self.args.line_keys):
                keys.append(self.one_key(editor, pid, "50 MB line"))
                self.settle(pid)
            self.add_keys(editor, keys, "at the end of the 50 MB line")
            self.add(editor, "peak memory after a key, 50 MB line (MB)", peak_mb(process_tree(pid)))
        except RuntimeError:
            self.failed_shot(editor)
            raise
        finally:
            editor.stop(proc)


def number(value):
    if value is None:
        return "–"
    value = round(value, 3)
    digits = 3 if abs(value) < 1 else 2 if abs(round(value, 2)) < 10 else 1 if abs(round(value, 1)) < 100 else 0
    return f"{value:.{digits}f}"


def derived(figures, names):
    """Peak memory beyond the empty program: each run's peak less the editor's median with no file."""
    empty = figures.rows.get("peak memory, no file (MB)", {})
    for row in ("peak memory, 50 MB line (MB)", "peak memory, 20 MB page (MB)"):
        for name, values in list(figures.rows.get(row, {}).items()):
            if name in empty:
                base = statistics.median(empty[name])
                figures.rows.setdefault(row.replace("(MB)", "beyond no file (MB)"), {})[name] = \
                    [v - base for v in values]


def table(figures, names, detail):
    """Medians and our ratio to each peer; detail: the [stat], [worst] and X server rows too."""
    peers = names[1:]
    lines = ["| median of runs (runs) | " + " | ".join(names) + " | "
             + " | ".join(f"ours / {p}" for p in peers) + " |",
             "| --- |" + " --- |" * (len(names) + len(peers))]
    for row in sorted(figures.rows, key=lambda r: list(figures.rows).index(r)):
        per_editor = figures.rows[row]
        extra = "[stat]" in row or "[worst]" in row or "X server CPU" in row
        if extra != detail:
            continue
        medians = [statistics.median(per_editor[n]) if per_editor.get(n) else None for n in names]
        counts = "/".join(str(len(per_editor.get(n, []))) for n in names)
        ours = medians[0]
        ratios = [f"{ours / m:.2f} ×" if ours is not None and m else "–" for m in medians[1:]]
        lines.append(f"| {row} ({counts}) | " + " | ".join(number(m) for m in medians) + " | "
                     + " | ".join(ratios) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    parser.add_argument("--editors", default="ours,Geany,Kate,Bluefish",
                        help="comma-separated, ours first (ours, Geany, Kate, Bluefish)")
    parser.add_argument("--steps", default="no-file,page,line", help="no-file, page, line")
    parser.add_argument("--before", help="the program folder of an earlier build of ours, run as "
                        "one more editor (name it in --editors as \"before\")")
    parser.add_argument("--before-name", default="ours before", help="its column's name")
    parser.add_argument("--xserver-pid", type=int, default=0, help="the X server, for its CPU")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--megabytes", type=int, default=20)
    parser.add_argument("--line-megabytes", type=int, default=50)
    parser.add_argument("--keys", type=int, default=5,
                        help="single keys typed at the end per run (the first apart)")
    parser.add_argument("--line-keys", type=int, default=3, help="keys at the end of the long line")
    parser.add_argument("--key-window", type=float, default=1.5, help="seconds after a key")
    parser.add_argument("--typing-seconds", type=float, default=8)
    parser.add_argument("--typing-delay", type=int, default=150, help="ms between typed keys")
    parser.add_argument("--idle-seconds", type=float, default=5)
    parser.add_argument("--quiet", type=float, default=0.3, help="idle: CPU still for this long")
    parser.add_argument("--epsilon", type=float, default=0.001, help="idle: growth below this (s)")
    parser.add_argument("--settle", type=float, default=1.5, help="pause between actions (s)")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--load-timeout", type=float, default=180)
    parser.add_argument("--line-timeout", type=float, default=90)
    parser.add_argument("--json", help="write every value here")
    parser.add_argument("--screenshots", help="folder for a screenshot after each page run")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    # Stopped from outside: the editors are still stopped and the folder removed (finally).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    scratch = tempfile.mkdtemp(prefix="peers-benchmark-")
    events = None
    try:
        # A folder of its own: Kate watches the page's folder, and the scratch folder changes.
        os.makedirs(os.path.join(scratch, "page"))
        page = os.path.join(scratch, "page", "strona.html")
        line_page = os.path.join(scratch, "page", "linia.html")
        steps = args.steps.split(",")
        print(f"page: {make_page(page, args.megabytes)} bytes", flush=True)
        if "line" in steps:
            print(f"one-line page: {make_page(line_page, args.line_megabytes, nl='')} bytes",
                  flush=True)
        names = args.editors.split(",")
        list_ = editors(args.root, scratch, names, args.before, args.before_name)
        names = [e.name for e in list_]
        events = WindowEvents(os.path.join(args.root, "build", "benchmarks", "peers", "window_events"))
        figures = Figures()
        run = Run(args, figures, events, args.xserver_pid)
        # One untimed start each fills its caches (fonts, service cache) as a user's would be.
        for editor in list_:
            work = tempfile.mkdtemp(dir=scratch)
            proc, _ = editor.start(work)
            Editor.find_window(proc)
            run.wait_idle(run.meter(proc.pid), args.timeout)
            editor.stop(proc)
            shutil.rmtree(work, ignore_errors=True)
        chosen = [s for s in (("no-file", run.no_file), ("page", lambda e, w: run.page(e, w, page)),
                              ("line", lambda e, w: run.line(e, w, line_page))) if s[0] in steps]
        failures = []
        for repeat in range(args.repeats):
            for editor in list_:
                for step_name, step in chosen:
                    work = tempfile.mkdtemp(dir=scratch)
                    try:
                        step(editor, work)
                    except RuntimeError as error:
                        # The run's figures so far stay; the table says how many runs there were.
                        failures.append(f"run {repeat + 1}, {editor.name}, {step_name}: {error}")
                        print(f"  FAILED: {failures[-1]}", file=sys.stderr, flush=True)

                    finally:
                        shutil.rmtree(work, ignore_errors=True)
                print(f"run {repeat + 1}/{args.repeats}: {editor.name} done "
                      f"({time.strftime('%H:%M:%S')})", flush=True)
        derived(figures, names)
        print("\nCPU: the process tree's threads (schedstat); wall: from the input to the last "
              "CPU seen before idle. (runs) counts each editor's runs.\n")
        print(table(figures, names, False))
        print("\nThe X server's CPU in the same steps, the worst single key, and the tree's CPU "
              "again from /proc/PID/stat (10 ms ticks, threads and reaped children included):\n")
        print(table(figures, names, True))
        if failures:
            print(f"\n{len(failures)} step(s) failed:\n  " + "\n  ".join(failures))
        if args.json:
            with open(args.json, "w") as out:
                json.dump(figures.rows, out, indent=1, ensure_ascii=False)
    finally:
        if events:
            events.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
