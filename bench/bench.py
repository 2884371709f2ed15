#!/usr/bin/env python3
"""Runs the real binary in an 80x25 pseudo-terminal and reports what it costs:
time and bytes of the first frame, bytes per key, idle CPU and peak memory."""
import fcntl, os, pty, select, shutil, struct, sys, tempfile, termios, time

QUIET = 0.25  # seconds without output that end a frame


def read_until_quiet(fd, quiet=QUIET, limit=5.0):
    data = b""
    start = time.monotonic()
    last = start
    while True:
        now = time.monotonic()
        if now - last >= quiet or now - start >= limit:
            return data, last
        r, _, _ = select.select([fd], [], [], quiet)
        if r:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return data, last
            if not chunk:
                return data, last
            data += chunk
            last = time.monotonic()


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


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/talven"
    sample = sys.argv[2] if len(sys.argv) > 2 else "samples/ROOKIE.PLT"
    work = tempfile.mkdtemp(prefix="talven-bench-")
    shutil.copy(sample, os.path.join(work, "ROOKIE.PLT"))
    binary = os.path.abspath(binary)
    t0 = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("NO_COLOR", None)
        os.execv(binary, [binary, "ROOKIE.PLT"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    first, last = read_until_quiet(fd, limit=10.0)
    print(f"first frame: {(last - t0) * 1000:.1f} ms, {len(first)} bytes")
    keys = [("F10", b"\x1b[21~"), ("Right", b"\x1b[C"), ("Down", b"\x1b[B"),
            ("Esc", b"\x1b"), ("Esc", b"\x1b"), ("unbound key (F12)", b"\x1b[24~")]
    for name, seq in keys:
        os.write(fd, seq)
        out, _ = read_until_quiet(fd)
        print(f"key {name}: {len(out)} bytes")
    c0 = cpu_seconds(pid)
    time.sleep(5)
    read_until_quiet(fd, quiet=0.05)
    c1 = cpu_seconds(pid)
    print(f"idle CPU over 5 s: {(c1 - c0) / 5 * 100:.2f} %")
    print(f"peak resident memory: {peak_rss_kib(pid) / 1024:.1f} MiB")
    os.write(fd, b"\x1bx")  # Alt-X, then close the About box
    read_until_quiet(fd)
    os.write(fd, b"\r")
    read_until_quiet(fd)
    try:
        os.kill(pid, 15)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
