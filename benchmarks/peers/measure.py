#!/usr/bin/env python3
"""Measures the editor and its peer editors side by side on one X display, interleaved.

For each editor, repeated: time to the first window, peak memory (VmHWM) and idle CPU with no
file; then with a generated 20 MB HTML page: time to the window and until idle, peak memory,
idle CPU, CPU of the first Ctrl+End, of keys typed at the end, of Ctrl+End and undo after an
edit at the start. CPU is utime+stime of the process (all its threads, /proc/PID/stat) from
before the keys until the process is idle again (CPU stops growing for --quiet seconds).
Prints the medians and our ratio to Geany's. Run through peers_benchmark, which sets up the
display and the packages.
"""

import argparse
import glob
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


# The page of benchmarks/edytor (MakeDocument there): Polish text in Windows-1250, styles,
# scripts, tables, comments, CRLF lines of ordinary length. It also declares its charset; the
# peers are told the charset too (Geany in its settings, Kate with --encoding).
def make_page(path, megabytes):
    nl = "\r\n"
    block = (
        '<div class="akapit" id="a1"><p align="left">Zażółć gęślą jaźń, '
        "<b>pchnąć</b> w tę łódź jeża lub ośm skrzyń fig.</p></div>" + nl
        + "<style>p.x { color: #102030; margin: 0 2px; }</style>" + nl
        + '<script>function f(a) { return a * 2 + "tekst"; }</script>' + nl
        + "<table border=1><tr><td>Łódź</td><td>Kraków</td></tr></table>" + nl
        + "<!-- komentarz -->" + nl
    ).encode("cp1250")
    head = ('<html><head><meta http-equiv="content-type" content="text/html; charset=windows-1250">'
            "<title>Test</title></head><body>" + nl).encode("cp1250")
    tail = ("</body></html>" + nl).encode("cp1250")
    size = megabytes * 1024 * 1024
    count = max(0, -(-(size - len(head)) // len(block)))
    with open(path, "wb") as out:
        out.write(head + block * count + tail)
    return len(head) + len(block) * count + len(tail)


def stat_cpu(pid):
    """utime+stime of the process in seconds (dead threads included), tick resolution."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def fine_cpu(pid):
    """CPU of the living threads in seconds, nanosecond resolution (schedstat)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def wait_idle(pid, quiet, epsilon, timeout):
    """Waits until the process's CPU grows by less than epsilon over quiet seconds."""
    start = time.monotonic()
    anchor_t, anchor_c = start, fine_cpu(pid)
    while True:
        time.sleep(0.02)
        now, cpu = time.monotonic(), fine_cpu(pid)
        if abs(cpu - anchor_c) > epsilon:
            anchor_t, anchor_c = now, cpu
        elif now - anchor_t >= quiet:
            return now - start
        if now - start > timeout:
            print(f"  (pid {pid} still busy after {timeout:.0f} s)", file=sys.stderr)
            return now - start


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.split()


class Editor:
    def __init__(self, name, command, file_args, cache, prepare=None):
        self.name, self.command, self.file_args, self.cache = name, command, file_args, cache
        self.prepare = prepare

    def start(self, work, page=None):
        """Starts the editor with private settings in work.

        Returns (process, seconds to its first visible window, the window to type in: with a
        page the one whose title names it, else the first)."""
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
        t0 = time.monotonic()
        proc = subprocess.Popen(argv, env=env, cwd=work, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        first = None
        try:
            # xdotool search --sync tries every 0.5 s; this polls every ~10 ms instead.
            while True:
                if first is None:
                    windows = xdotool("search", "--onlyvisible", "--pid", str(proc.pid), check=False)
                    if windows:
                        first = time.monotonic() - t0
                        if not page:
                            return proc, first, windows[0]
                if first is not None:
                    named = xdotool("search", "--all", "--onlyvisible", "--pid", str(proc.pid), "--name",
                                    os.path.basename(page), check=False)
                    if named:
                        return proc, first, named[0]
                if proc.poll() is not None:
                    raise RuntimeError(f"{self.name} exited ({proc.returncode}) before its window")
                if time.monotonic() - t0 > 120:
                    raise RuntimeError(f"{self.name}: no window in 120 s")
                time.sleep(0.01)
        except BaseException:
            self.stop(proc)
            raise

    @staticmethod
    def stop(proc):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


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


def editors(root, scratch, with_kate):
    def cache(name):
        path = os.path.join(scratch, "cache-" + name)
        os.makedirs(path, exist_ok=True)
        return path

    found = [Editor("ours", lambda w: [os.path.join(root, "build", "Ketra2000")],
                    lambda p: [p], cache("ours")),
             Editor("Geany", lambda w: ["geany", "--new-instance", "--no-session",
                                         "--config", os.path.join(w, "config", "geany")],
                    lambda p: [p], cache("geany"), geany_settings)]
    if with_kate:
        found.append(Editor("Kate", lambda w: ["kate", "--startanon"],
                            lambda p: ["--encoding", "windows-1250", p], cache("kate"),
                            kate_session))
    return found


class Figures:
    def __init__(self):
        self.rows = {}  # row -> editor -> values, one a run

    def add(self, row, editor, value):
        self.rows.setdefault(row, {}).setdefault(editor, []).append(value)


class Run:
    def __init__(self, args, figures):
        self.args, self.figures = args, figures

    def action(self, pid, keys):
        """CPU (stat, fine) of the keys sent to the focused window, until idle again."""
        s0, f0 = stat_cpu(pid), fine_cpu(pid)
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
        wait_idle(pid, self.args.quiet, self.args.epsilon, self.args.timeout)
        return stat_cpu(pid) - s0, fine_cpu(pid) - f0

    def settle(self, pid):
        """Lets work started later by a change (ours: the recovery journal) run; its CPU."""
        s0, f0 = stat_cpu(pid), fine_cpu(pid)
        time.sleep(self.args.settle)
        wait_idle(pid, self.args.quiet, self.args.epsilon, self.args.timeout)
        return stat_cpu(pid) - s0, fine_cpu(pid) - f0

    def record(self, row, editor, pair):
        """A CPU figure in ms, from /proc/PID/stat and (row [schedstat]) from the threads."""
        stat, fine = pair
        self.figures.add(row, editor.name, stat * 1000)
        self.figures.add(row + " [schedstat]", editor.name, fine * 1000)

    def idle(self, pid):
        s0, f0 = stat_cpu(pid), fine_cpu(pid)
        time.sleep(self.args.idle_seconds)
        return stat_cpu(pid) - s0, fine_cpu(pid) - f0

    def no_file(self, editor, work):
        proc, window_s, _ = editor.start(work)
        try:
            self.figures.add("first window, no file (s)", editor.name, window_s)
            wait_idle(proc.pid, self.args.quiet, self.args.epsilon, self.args.timeout)
            self.figures.add("peak memory, no file (MB)", editor.name, peak_mb(proc.pid))
            self.record(f"idle CPU over {self.args.idle_seconds:g} s, no file (ms)", editor,
                        self.idle(proc.pid))
        finally:
            editor.stop(proc)

    def page(self, editor, work, page):
        proc, window_s, window = editor.start(work, page)
        pid = proc.pid
        try:
            t0 = time.monotonic() - window_s
            self.figures.add("first window, with the page (s)", editor.name, window_s)
            wait_idle(pid, self.args.quiet, self.args.epsilon, self.args.load_timeout)
            self.figures.add("opened and idle (s)", editor.name,
                             time.monotonic() - t0 - self.args.quiet)
            self.figures.add("peak memory, with the page (MB)", editor.name, peak_mb(pid))
            self.record(f"idle CPU over {self.args.idle_seconds:g} s, with the page (ms)",
                        editor, self.idle(pid))
            xdotool("windowactivate", "--sync", window, check=False)
            xdotool("windowfocus", "--sync", window, check=False)
            self.settle(pid)
            self.record("first Ctrl+End, CPU (ms)", editor, self.action(pid, ["ctrl+End"]))
            self.settle(pid)
            keys, later = [], []
            for _ in range(self.args.keys):
                keys.append(self.action(pid, ["a"]))
                later.append(self.settle(pid))
            self.record("one key typed at the end, CPU (ms, mean)", editor,
                        tuple(statistics.mean(k[i] for k in keys) for i in (0, 1)))
            self.record("one key typed at the end, CPU (ms, worst)", editor,
                        tuple(max(k[i] for k in keys) for i in (0, 1)))
            self.record(f"after a key, later work within {self.args.settle:g} s, CPU (ms, mean)",
                        editor, tuple(statistics.mean(k[i] for k in later) for i in (0, 1)))
            self.action(pid, ["ctrl+Home"])
            self.settle(pid)
            self.action(pid, ["x"])
            self.settle(pid)
            self.record("Ctrl+End after an edit at the start, CPU (ms)", editor,
                        self.action(pid, ["ctrl+End"]))
            self.settle(pid)
            self.record("undo at the end after an edit at the start, CPU (ms)", editor,
                        self.action(pid, ["ctrl+z"]))
            self.settle(pid)
            self.figures.add("peak memory after the edits (MB)", editor.name, peak_mb(pid))
            if self.args.screenshots:
                runs = len(self.figures.rows["opened and idle (s)"][editor.name])
                shot = os.path.join(self.args.screenshots, f"{editor.name}-{runs}.png")
                subprocess.run(["import", "-window", "root", shot], check=False)
        finally:
            editor.stop(proc)


def number(value):
    if value is None:
        return "–"
    digits = 3 if value < 1 else 2 if value < 10 else 1 if value < 100 else 0
    return f"{value:.{digits}f}"


def table(figures, names, fine):
    """Medians; CPU rows from /proc/PID/stat, or with fine only those from the threads' schedstat."""
    suffix = " [schedstat]"
    lines = ["| median of runs | " + " | ".join(names) + " | ours / Geany |",
             "| --- |" + " --- |" * (len(names) + 1)]
    for row, per_editor in figures.rows.items():
        if row.endswith(suffix) != fine:
            continue
        medians = [statistics.median(per_editor[n]) if n in per_editor else None for n in names]
        ours, geany = medians[0], medians[1] if len(medians) > 1 else None
        ratio = f"{ours / geany:.2f} ×" if ours is not None and geany else "–"
        label = row[:-len(suffix)] if fine else row
        lines.append(f"| {label} | " + " | ".join(number(m) for m in medians) + f" | {ratio} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--megabytes", type=int, default=20)
    parser.add_argument("--keys", type=int, default=8, help="keys typed at the end per run")
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("--quiet", type=float, default=0.3, help="idle: CPU still for this long")
    parser.add_argument("--epsilon", type=float, default=0.001, help="idle: growth below this (s)")
    parser.add_argument("--settle", type=float, default=1.5, help="pause between actions (s)")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--load-timeout", type=float, default=180)
    parser.add_argument("--no-kate", action="store_true")
    parser.add_argument("--json", help="write every value here")
    parser.add_argument("--screenshots", help="folder for a screenshot after each page run")
    args = parser.parse_args()
    # Stopped from outside: the editors are still stopped and the folder removed (finally).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    scratch = tempfile.mkdtemp(prefix="peers-benchmark-")
    try:
        # A folder of its own: Kate watches the page's folder, and the scratch folder changes.
        os.makedirs(os.path.join(scratch, "page"))
        page = os.path.join(scratch, "page", "strona.html")
        size = make_page(page, args.megabytes)
        print(f"page: {size} bytes, {page}", flush=True)
        list_ = editors(args.root, scratch, not args.no_kate)
        figures = Figures()
        run = Run(args, figures)
        # One untimed start each fills its caches (fonts, service cache) as a user's would be.
        for editor in list_:
            work = tempfile.mkdtemp(dir=scratch)
            proc, _, _ = editor.start(work)
            wait_idle(proc.pid, 1.0, args.epsilon, args.timeout)
            editor.stop(proc)
            shutil.rmtree(work, ignore_errors=True)
        for repeat in range(args.repeats):
            for editor in list_:
                for step in (run.no_file, lambda e, w: run.page(e, w, page)):
                    work = tempfile.mkdtemp(dir=scratch)
                    try:
                        step(editor, work)
                    finally:
                        shutil.rmtree(work, ignore_errors=True)
                print(f"run {repeat + 1}/{args.repeats}: {editor.name} done", flush=True)
        names = [e.name for e in list_]
        print("\nCPU = utime+stime from /proc/PID/stat (10 ms ticks):\n")
        print(table(figures, names, False))
        print("\nCPU rows again from the threads' schedstat (ns; threads that ended are not in it):\n")
        print(table(figures, names, True))
        if args.json:
            with open(args.json, "w") as out:
                json.dump(figures.rows, out, indent=1, ensure_ascii=False)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
