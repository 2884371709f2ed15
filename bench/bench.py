#!/usr/bin/env python3
"""Runs the real binary in an 80x25 pseudo-terminal and reports what it costs:
time and bytes of the first frame, bytes per key, the lone Esc's answer time,
idle CPU and peak memory. Bytes are exact; compare times only as ratios taken
in one run. Each figure is a function in FIGURES; add new ones there."""
import fcntl, os, pty, re, select, shutil, statistics, struct, subprocess, sys, tempfile, termios, time

QUIET = 0.25  # seconds without output that end a frame
WIDTH, HEIGHT = 80, 25
KEYS = {"F10": b"\x1b[21~", "Right": b"\x1b[C", "Down": b"\x1b[B", "Esc": b"\x1b",
        "F12": b"\x1b[24~", "Alt-X": b"\x1bx", "Enter": b"\r"}

CSI = re.compile(rb"\x1b\[([0-9;?>=<]*)([ -/]*)([@-~])")
PLAIN = re.compile(rb"[^\x1b\r\n]+")
NOT_COUNTED = bytes(range(0x20)) + bytes(range(0x80, 0xC0))  # other controls, UTF-8's later bytes


class Answers:
    """Answers the program's questions as xterm does: the cursor position
    (CSI 6n; xterm repeats any character with CSI n b) and the device
    attributes (CSI c). Follows just enough of the output to know where the
    cursor is, a run of characters at a time: the output waits in the
    pseudo-terminal while a chunk is followed, and a byte at a time took
    longer than the program took to write it."""

    def __init__(self, width=WIDTH, height=HEIGHT):
        self.pending = b""
        self.row = self.col = 1
        self.width, self.height = width, height

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        replies = b""
        i = 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                m = CSI.match(data, i)
                if m:
                    replies += self.control(m.group(1), m.group(3))
                    i = m.end()
                elif len(data) - i < 16 and not re.match(rb"\x1b[^\[]", data[i:]):
                    self.pending = data[i:]  # unfinished: wait for the rest
                    break
                else:
                    i += 3 if data[i + 1:i + 2] in b"()" else 2
                continue
            if b == 0x0D:
                self.col = 1
                i += 1
            elif b == 0x0A:
                self.row = min(self.row + 1, self.height)
                i += 1
            else:  # characters up to the next control: each counted at its first byte
                end = PLAIN.match(data, i).end()
                shown = len(data[i:end].translate(None, NOT_COUNTED))
                self.col = min(self.col + shown, self.width)
                i = end
        return replies

    def control(self, params, final):
        args = [int(p) if p.isdigit() else 0 for p in params.split(b";")] if params else []
        n = args[0] if args and args[0] else 1
        if final in b"Hf":
            self.row = args[0] if args and args[0] else 1
            self.col = args[1] if len(args) > 1 and args[1] else 1
        elif final == b"b":
            self.col = min(self.col + n, self.width)
        elif final == b"G":
            self.col = n
        elif final == b"d":
            self.row = n
        elif final == b"C":
            self.col = min(self.col + n, self.width)
        elif final == b"D":
            self.col = max(self.col - n, 1)
        elif final == b"A":
            self.row = max(self.row - n, 1)
        elif final == b"B":
            self.row = min(self.row + n, self.height)
        elif final == b"n" and params == b"6":
            return b"\x1b[%d;%dR" % (self.row, self.col)
        elif final == b"c" and params in (b"", b"0"):
            return b"\x1b[?1;2c"
        return b""


class Session:
    """The program on the sample pilot in a pseudo-terminal (xterm-256color)."""

    def __init__(self, binary, sample, answer=True, folder=None, size=(WIDTH, HEIGHT), argv=None):
        """folder: started there on no file, so on the open dialog; kept at close.
        argv: another program to run instead, in the same way."""
        self.own = folder is None
        self.work = folder or tempfile.mkdtemp(prefix="talven-bench-")
        if self.own:
            shutil.copy(sample, os.path.join(self.work, "ROOKIE.PLT"))
        self.answers = Answers(*size) if answer else None
        argv = argv or ([binary, "ROOKIE.PLT"] if self.own else [binary])
        self.rusage = None
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(self.work)
            os.environ["TERM"] = "xterm-256color"
            os.environ.pop("NO_COLOR", None)
            os.environ.pop("ESCDELAY", None)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", size[1], size[0], 0, 0))
            os.execv(argv[0], argv)

    def read(self, quiet=QUIET, limit=5.0):
        """Output until `quiet` passes without any: (bytes, first byte time, last byte time)."""
        data = b""
        start = time.monotonic()
        first = last = None
        while True:
            now = time.monotonic()
            if now - (last or start) >= quiet or now - start >= limit:
                return data, first, last or start
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                return data, first, last or start
            last = time.monotonic()
            first = first or last
            data += chunk
            if self.answers:
                reply = self.answers.feed(chunk)
                if reply:
                    os.write(self.fd, reply)

    def key(self, name, quiet=QUIET):
        """Types a key: (bytes written in answer, seconds until the first of them)."""
        sent = time.monotonic()
        os.write(self.fd, KEYS[name])
        out, first, _ = self.read(quiet)
        return out, (first - sent) if first else None

    def close(self, key=None):
        """Ends the program by a key, else by SIGTERM; keeps its resource use."""
        try:
            if key is None:
                os.kill(self.pid, 15)
            else:
                os.write(self.fd, key)
        except (ProcessLookupError, OSError):
            pass
        while True:  # drain, so that a program writing its last bytes can end
            r, _, _ = select.select([self.fd], [], [], 0.05)
            try:
                if r and os.read(self.fd, 65536):
                    continue
            except OSError:
                pass
            pid, _, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.rusage = rusage
                break
        os.close(self.fd)
        if self.own:
            shutil.rmtree(self.work, ignore_errors=True)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


# ---------------------------------------------------------------- figures
# Each takes the shared session (started, nothing read yet for the first)
# and the command line's binary and sample, and prints its lines.

def first_frame(s, binary, sample, rounds=15):
    """The first frame where the terminal answers the start-up questions, where
    it answers none, and the reference's, taken in turns."""
    first, _, last = s.read(limit=10.0)
    print(f"first frame: {len(first)} bytes")
    runs = {"answers": {}, "silent": {"answer": False}, "reference": {"argv": [REFERENCE]}}
    times = {name: [] for name in runs}
    silent = b""
    for _ in range(rounds):
        for name, how in runs.items():
            t = Session(binary, sample, **how)
            out, _, end = t.read(limit=10.0)
            times[name].append(end - t.started)
            if name == "silent":
                silent = out
            t.close(key=b"q" if name == "reference" else None)
    a, q, r = (statistics.median(times[name]) * 1000 for name in runs)
    print(f"first frame where the terminal answers no question: {len(silent)} bytes")
    print(f"first frame after {a:.1f} ms where the terminal answers, {q:.1f} ms where it does "
          f"not, the reference's after {r:.1f} ms: {a / r:.2f} x and {q / r:.2f} x "
          f"(goal: at most 1.2 x; medians of {rounds})")


def frame_cpu(binary, sample, size, reference=False):
    """CPU seconds of a start that draws one whole frame of `size`, the
    terminal answering nothing (so no repeat shortcut)."""
    t = Session(binary, sample, answer=False, size=size, argv=[REFERENCE] if reference else None)
    t.read(limit=60.0)
    t.close(key=b"q" if reference else None)
    return t.rusage.ru_utime + t.rusage.ru_stime


def whole_frame(s, binary, sample, rounds=5):
    """A whole frame on a wide terminal: against the reference at 1000x1000,
    and a wide one against a tall one of the same cells."""
    runs = {"talven": ((1000, 1000), False), "reference": ((1000, 1000), True),
            "wide": ((1000, 100), False), "tall": ((100, 1000), False)}
    cpu = {name: [] for name in runs}
    for _ in range(rounds):
        for name, (size, reference) in runs.items():
            cpu[name].append(frame_cpu(binary, sample, size, reference))
    t, r, w, h = (statistics.median(cpu[name]) * 1000 for name in runs)
    print(f"whole frame at 1000x1000: {t:.0f} ms of CPU, the reference's {r:.0f} ms: {t / r:.2f} x "
          f"(goal: at most 1.2 x; medians of {rounds})")
    print(f"whole frame at 1000x100: {w:.1f} ms of CPU, at 100x1000 {h:.1f} ms: {w / h:.2f} x "
          f"(goal: under 1.5 x)")


def key_bytes(s, binary, sample):
    menu = ["F10", "Right", "Down", "Esc"]
    total = 0
    for name in menu:
        out, _ = s.key(name)
        total += len(out)
        print(f"key {name}: {len(out)} bytes")
    print(f"menu keys {' '.join(menu)} together: {total} bytes")
    for name, label in [("Esc", "Esc"), ("F12", "unbound key (F12)")]:
        out, _ = s.key(name)
        print(f"key {label}: {len(out)} bytes")


def lone_esc(s, binary, sample, rounds=8):
    esc, down = [], []
    for _ in range(rounds):
        s.key("F10", quiet=0.1)
        _, t = s.key("Down", quiet=0.1)
        down.append(t)
        _, t = s.key("Esc", quiet=0.1)
        esc.append(t)
        s.key("Esc", quiet=0.1)
    e, d = statistics.median(esc) * 1000, statistics.median(down) * 1000
    print(f"lone Esc answered in {e:.1f} ms, a whole sequence (Down) in {d:.1f} ms: "
          f"{e / d:.1f} x (medians of {rounds})")


def idle_and_memory(s, binary, sample):
    c0 = cpu_seconds(s.pid)
    time.sleep(5)
    s.read(quiet=0.05)
    c1 = cpu_seconds(s.pid)
    print(f"idle CPU over 5 s: {(c1 - c0) / 5 * 100:.2f} %")
    print(f"peak resident memory: {peak_rss_kib(s.pid) / 1024:.1f} MiB")


def quit_program(s, binary, sample):
    s.key("Alt-X")  # then close the About box
    s.key("Enter")


def redraw_with_windows(s, binary, sample, windows=100, rounds=40):
    """F10 plus Down on an empty desktop and under many summary windows,
    the two sessions taken in turns so that both see the same load."""
    bare, crowded = Session(binary, sample), Session(binary, sample)
    try:
        for t in (bare, crowded):
            t.read(limit=10.0)
        for _ in range(windows):
            os.write(crowded.fd, b"\x1bs")  # Alt-S: a summary window
            crowded.read(quiet=0.02)
        crowded.read(quiet=0.2)

        def menu_keys(t):
            spent = sum(t.key(name, quiet=0.03)[1] or 0 for name in ("F10", "Down"))
            t.key("Esc", quiet=0.03)
            t.key("Esc", quiet=0.03)
            return spent

        times = {bare: [], crowded: []}
        for _ in range(rounds):
            for t in (bare, crowded):
                times[t].append(menu_keys(t))
        a, b = (statistics.median(times[t]) * 1000 for t in (bare, crowded))
        print(f"F10 plus Down: {a:.2f} ms with no window, {b:.2f} ms with {windows} summary "
              f"windows: {b / a:.2f} x (medians of {rounds})")
    finally:
        bare.close()
        crowded.close()


def pilot_folder(n):
    """n pilot files named in mixed case, and a tenth as many other files."""
    folder = tempfile.mkdtemp(prefix="talven-bench-files-")
    stems = ("Pilot", "PILOT", "pilot", "Ace_", "ace_")
    for i in range(n + n // 10):
        ext = (".PLT", ".plt")[i % 2] if i < n else ".SUM"
        name = f"{stems[i % len(stems)]}{(i * 7919) % (n + n // 10):06d}{ext}"
        open(os.path.join(folder, name), "wb").close()
    return folder


DESKTOP_SHADE = "\u2591".encode()  # the desktop's pattern; a probe of the terminal writes one


def open_dialog_listing(s, binary, sample, rounds=5):
    """The open dialog at start in a folder of 10^4 and one of 10^5 pilot files."""
    sizes = (10_000, 100_000)
    folders = {n: pilot_folder(n) for n in sizes}
    painted, shown = {n: [] for n in sizes}, {n: [] for n in sizes}
    try:
        for _ in range(rounds):
            for n in sizes:
                t = Session(binary, sample, folder=folders[n])
                out, seen = b"", None
                while seen is None and time.monotonic() - t.started < 20:
                    chunk, _, last = t.read(quiet=0.002)
                    out += chunk
                    if out.count(DESKTOP_SHADE) > HEIGHT // 2:  # the desktop's rows
                        seen = last
                rest, _, end = t.read(quiet=0.5, limit=20.0)
                painted[n].append((seen or end) - t.started)
                shown[n].append((end if rest else last) - t.started)
                t.close()
    finally:
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)
    small, big = (statistics.median(shown[n]) * 1000 for n in sizes)
    first = statistics.median(painted[sizes[1]]) * 1000
    print(f"open dialog listed: {small:.1f} ms for 10^4 files, {big:.1f} ms for 10^5: "
          f"{big / small:.1f} x (medians of {rounds})")
    print(f"screen first painted with 10^5 files after {first:.1f} ms: "
          f"{first / big:.2f} of the time the list takes")


def open_dialog_million(s, binary, sample, n=1_000_000, rounds=3):
    """The open dialog at start in a folder of 10^6 pilot files: the time
    until the list shows, and the peak memory."""
    folder = pilot_folder(n)
    shown, peak = [], []
    try:
        for _ in range(rounds):
            t = Session(binary, sample, folder=folder)
            _, _, end = t.read(quiet=1.5, limit=60.0)  # the list comes after a first paint
            shown.append(end - t.started)
            peak.append(peak_rss_kib(t.pid) / 1024)
            t.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"open dialog on 10^6 files: listed after {statistics.median(shown) * 1000:.0f} ms "
          f"(goal: under 1000 ms), peak memory {max(peak):.1f} MiB (goal: under 100 MiB; "
          f"medians of {rounds})")


def summary_start(s, binary, sample, rounds=300):
    """talven --summary against cat on the same file, and the start of a C++
    program that does nothing (bench/reference_start.cpp), taken in turns."""
    commands = {"talven": [binary, "--summary", sample], "cat": ["cat", sample], "start": [START]}
    times = {name: [] for name in commands}
    with open(os.devnull, "wb") as sink:
        for _ in range(rounds):
            for name, command in commands.items():
                started = time.perf_counter()
                subprocess.run(command, stdout=sink, check=True)
                times[name].append(time.perf_counter() - started)
    t, c, e = (statistics.median(times[name]) * 1000 for name in commands)
    print(f"talven --summary {t:.2f} ms, cat {c:.2f} ms on the same file: {t / c:.2f} x "
          f"(goal: at most 1.3 x; medians of {rounds})")
    print(f"a C++ program that only starts, with the shared C++ library: {e:.2f} ms, "
          f"{e / c:.2f} x cat; talven --summary {t / e:.2f} x of it")


def run_measured(argv):
    """(seconds, peak resident KiB) of one run, output thrown away; run through
    the small helper, since a child of this script would count its memory."""
    out = subprocess.run([PEAK] + argv, stdout=subprocess.PIPE, text=True).stdout.split()
    return float(out[0]), int(out[1])


def copies_of(sample, n):
    """A folder of n copies of the sample pilot; their paths."""
    folder = tempfile.mkdtemp(prefix="talven-bench-pilots-")
    paths = [os.path.join(folder, f"P{i:04d}.PLT") for i in range(n)]
    for path in paths:
        shutil.copy(sample, path)
    return folder, paths


def per_extra_file(commands, paths, rounds):
    """Each command (a function of the files to the argv) on one file and on
    all, taken in turns: the median time each extra file added, and the peak
    memory on one and on all, by command."""
    runs = {(name, n): [] for name in commands for n in (1, len(paths))}
    for _ in range(rounds):
        for (name, n), results in runs.items():
            results.append(run_measured(commands[name](paths[:n])))
    extra, peak = {}, {}
    for name in commands:
        one, all_ = runs[(name, 1)], runs[(name, len(paths))]
        extra[name] = (statistics.median(t for t, _ in all_) -
                       statistics.median(t for t, _ in one)) / (len(paths) - 1)
        peak[name] = (max(m for _, m in one), max(m for _, m in all_))
    return extra, peak


def json_over_pilots(s, binary, sample, n=1000, rounds=9):
    folder, paths = copies_of(sample, n)
    try:
        extra, peak = per_extra_file({"talven": lambda f: [binary, "--json"] + f,
                                      "cat": lambda f: ["cat"] + f}, paths, rounds)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    t, c = extra["talven"] * 1e6, extra["cat"] * 1e6
    one, many = peak["talven"]
    print(f"talven --json: {t:.1f} us per extra file, cat {c:.1f} us: {t / c:.2f} x "
          f"(goal: at most 3 x; medians of {rounds}, {n} pilots)")
    print(f"talven --json peak memory: {one / 1024:.1f} MiB for one pilot, {many / 1024:.1f} MiB "
          f"for {n}: {many / one:.2f} x (goal: at most 1.2 x)")


def summary_over_pilots(s, binary, sample, n=1000, rounds=9):
    folder, paths = copies_of(sample, n)
    try:
        extra, _ = per_extra_file({"talven": lambda f: [binary, "--summary"] + f,
                                   "cat": lambda f: ["cat"] + f}, paths, rounds)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    t, c = extra["talven"] * 1e6, extra["cat"] * 1e6
    print(f"talven --summary: {t:.1f} us per extra file, cat {c:.1f} us: {t / c:.2f} x "
          f"(goal: at most 1.5 x; medians of {rounds}, {n} pilots)")


def set_over_pilots(s, binary, sample, n=1000, rounds=5):
    """talven --set over n pilots of one folder against the reference that
    saves each file on its own, flushing it and then its folder, and the
    fsyncs talven makes (counted by strace where installed). Both wait on
    the same disk, so their ratio holds where a ratio to cat does not."""
    folder, paths = copies_of(sample, n)
    values = iter(range(1, 1 << 30))
    try:
        extra, _ = per_extra_file({"talven": lambda f: [binary, "--set", f"profile.todPoints={next(values)}"] + f,
                                   "reference": lambda f: [SAVE] + f}, paths, rounds)
        syncs = None
        if shutil.which("strace"):
            trace = subprocess.run(["strace", "-f", "-c", "-e", "trace=fsync,fdatasync", binary,
                                    "--set", f"profile.todPoints={next(values)}"] + paths,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            syncs = sum(int(line.split()[3]) for line in trace.stderr.splitlines()
                        if line.split()[-1:] in (["fsync"], ["fdatasync"]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    t, r = extra["talven"] * 1e6, extra["reference"] * 1e6
    print(f"talven --set: {t:.0f} us per extra file, the reference's save of each file "
          f"{r:.0f} us: {t / r:.2f} x (goal: at most 0.5 x; medians of {rounds}, {n} pilots)")
    if syncs is not None:
        print(f"talven --set: {syncs} fsyncs for {n} pilots in one folder "
              f"(goal: at most {n + 1})")


FIGURES = [first_frame, whole_frame, key_bytes, lone_esc, idle_and_memory, quit_program, redraw_with_windows,
           open_dialog_listing, open_dialog_million, summary_start, summary_over_pilots,
           json_over_pilots, set_over_pilots]


def build_helpers():
    """Compiles the reference programs and the memory helper beside this
    script into a folder of their own: (frame reference, helper, save
    reference, start reference)."""
    folder = tempfile.mkdtemp(prefix="talven-bench-helpers-")
    here = os.path.dirname(os.path.abspath(__file__))
    built = []
    for name in ("reference_frame.c", "peak_rss.c", "reference_save.c", "reference_start.cpp"):
        out = os.path.join(folder, os.path.splitext(name)[0])
        # The C++ reference links the C++ library whether or not it needs it.
        compiler = ["c++", "-Wl,--no-as-needed"] if name.endswith(".cpp") else ["cc"]
        subprocess.run(compiler + ["-O2", "-o", out, os.path.join(here, name)], check=True)
        built.append(out)
    return built


REFERENCE = PEAK = SAVE = START = None  # the helper programs, built by main


def chosen_figures(args):
    """The figures named after --only (commas between names), else all; the
    rest of the command line."""
    if "--only" not in args:
        return FIGURES, args
    at = args.index("--only")
    if at + 1 >= len(args):
        sys.exit("bench.py: --only takes figure names, e.g. --only whole_frame,first_frame")
    names = args[at + 1].split(",")
    known = {f.__name__: f for f in FIGURES}
    unknown = [n for n in names if n not in known]
    if unknown:
        sys.exit(f"bench.py: no figure {', '.join(unknown)}; the figures: {', '.join(known)}")
    return [f for f in FIGURES if f.__name__ in names], args[:at] + args[at + 2:]


def main():
    global REFERENCE, PEAK, SAVE, START
    figures, args = chosen_figures(sys.argv[1:])
    REFERENCE, PEAK, SAVE, START = build_helpers()
    binary = os.path.abspath(args[0] if args else "build/talven")
    sample = args[1] if len(args) > 1 else "samples/ROOKIE.PLT"
    session = Session(binary, sample)
    try:
        if first_frame not in figures:
            session.read(limit=10.0)  # the figures after it take the session past its first frame
        for figure in figures:
            figure(session, binary, sample)
    finally:
        session.close()
        shutil.rmtree(os.path.dirname(REFERENCE), ignore_errors=True)


if __name__ == "__main__":
    main()
