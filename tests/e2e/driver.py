#!/usr/bin/env python3
"""Drives the program under test for the end-to-end tests (see lib.sh).

    driver.py DISPLAY LOG PID TIMEOUT

One X connection for the whole run, so that a grab costs no process start-up
and no connection set-up: on a loaded machine those take long enough to blur
when a picture was taken. Keys go through xdotool. Reads commands on standard input,
one a line, and answers each with one line:

    key WINDOW NAME
                xdotool moves the pointer to the middle of the X window
                WINDOW, then presses and releases key NAME (an X keysym
                name: space, q, r)
                -> "ok"
    time WINDOW space pressed over WINDOW, then waits for the program's next
                "time: T" line in LOG -> "time T"; "ended" if process PID
                ended without it; "timeout" after TIMEOUT seconds
    grab WINDOW FILE
                the picture of WINDOW ("root": the whole screen) as a binary
                PPM file -> "ok"
    shot WINDOW WHAT FILE
                "time WINDOW", at once the picture of WHAT ("window" for
                WINDOW, or "root"), at once "time WINDOW" again; the picture as FILE
                -> "shot T1 T2", T1 and T2 the two answers: the picture's
                show time lies between them

A command whose window is gone because process PID ended is answered
"ended"; one that cannot be done otherwise "error MESSAGE".
"""

import ctypes
import os
import re
import subprocess
import sys
import time

TIME_LINE = re.compile(rb"^time: ([0-9]+\.[0-9]{4})$")
Z_PIXMAP = 2
LSB_FIRST = 0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]

# An X error (a window gone, say) is noted instead of ending the process.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x_errors = []


@ERROR_HANDLER
def note_error(_display, _event):
    x_errors.append(1)
    return 0


x11.XSetErrorHandler(note_error)


class Log:
    """The program's log, read as it grows; counts its "time: T" lines."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = b""
        self.times = []

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                chunk = f.read()
        except OSError:
            return
        self.offset += len(chunk)
        lines = (self.rest + chunk).split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            m = TIME_LINE.match(line)
            if m:
                self.times.append(m.group(1).decode())


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            state = f.read().rsplit(b")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state not in (b"Z", b"X")


def ending(pid, seconds=10.0):
    """True if process pid ends within seconds: its window goes first."""
    end = time.monotonic() + seconds
    while alive(pid):
        if time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


class Driver:
    def __init__(self, display, log, pid, timeout):
        self.display = display
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise SystemExit(f"driver: cannot open display {display}")
        self.root = x11.XDefaultRootWindow(self.dpy)
        self.log = Log(log)
        self.pid = pid
        self.timeout = timeout

    def size(self, drawable):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not x11.XGetGeometry(self.dpy, drawable, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
            return None
        return w.value, h.value

    def key(self, window, name):
        size = self.size(window)
        if size is None:
            return "ended" if ending(self.pid) else "error the window is gone"
        env = dict(os.environ, DISPLAY=self.display)
        done = subprocess.run(["xdotool", "mousemove", "--window", str(window), str(size[0] // 2),
                               str(size[1] // 2), "key", name], env=env, capture_output=True)
        if done.returncode != 0:
            if ending(self.pid):
                return "ended"
            return "error xdotool: " + done.stderr.decode(errors="replace").strip()
        return "ok"

    def time(self, window):
        self.log.read()
        seen = len(self.log.times)
        answer = self.key(window, "space")
        if answer != "ok":
            return answer
        end = time.monotonic() + self.timeout
        while True:
            self.log.read()
            if len(self.log.times) > seen:
                return "time " + self.log.times[seen]
            if not alive(self.pid):
                time.sleep(0.2)  # let the last output land
                self.log.read()
                return "time " + self.log.times[seen] if len(self.log.times) > seen else "ended"
            if time.monotonic() > end:
                return "timeout"
            time.sleep(0.005)

    def read_picture(self, drawable):
        """(width, height, bytes per line, BGRX bytes), or an answer: "ended" or an error."""
        size = self.size(drawable)
        if size is None:
            return "ended" if ending(self.pid) else "error no such window"
        w, h = size
        image = x11.XGetImage(self.dpy, drawable, 0, 0, w, h, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return "ended" if ending(self.pid) else "error the picture could not be read"
        try:
            im = image.contents
            if (im.bits_per_pixel != 32 or im.byte_order != LSB_FIRST or im.red_mask != 0xFF0000
                    or im.green_mask != 0xFF00 or im.blue_mask != 0xFF):
                return f"error unexpected pixel format ({im.bits_per_pixel} bits per pixel)"
            return w, h, im.bytes_per_line, ctypes.string_at(im.data, im.bytes_per_line * h)
        finally:
            x11.XDestroyImage(image)

    @staticmethod
    def write_ppm(picture, path):
        w, h, stride, raw = picture
        rgb = bytearray(w * h * 3)
        for row in range(h):
            line = raw[row * stride:row * stride + w * 4]
            out = row * w * 3
            rgb[out:out + w * 3:3] = line[2::4]
            rgb[out + 1:out + w * 3:3] = line[1::4]
            rgb[out + 2:out + w * 3:3] = line[0::4]
        tmp = path + ".part"
        with open(tmp, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h))
            f.write(rgb)
        os.replace(tmp, path)

    def grab(self, drawable, path):
        picture = self.read_picture(drawable)
        if isinstance(picture, str):
            return picture
        self.write_ppm(picture, path)
        return "ok"

    def shot(self, key_window, drawable, path):
        """The picture between two answers to space: nothing else between them."""
        before = self.time(key_window)
        if not before.startswith("time "):
            return before
        picture = self.read_picture(drawable)
        if isinstance(picture, str):
            return picture
        after = self.time(key_window)
        if not after.startswith("time "):
            return after
        self.write_ppm(picture, path)
        return f"shot {before[5:]} {after[5:]}"


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__.split("\n\n")[1])
    display, log, pid, timeout = sys.argv[1:]
    driver = Driver(display, log, int(pid), float(timeout))
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        x_errors.clear()
        try:
            window = driver.root if len(words) > 1 and words[1] == "root" else int(words[1], 0)
        except (IndexError, ValueError):
            window = None
        if window is None:
            answer = f"error no window in '{line.strip()}'"
        elif words[0] == "key" and len(words) == 3:
            answer = driver.key(window, words[2])
        elif words[0] == "time" and len(words) == 2:
            answer = driver.time(window)
        elif words[0] == "grab" and len(words) == 3:
            answer = driver.grab(window, words[2])
        elif words[0] == "shot" and len(words) == 4 and words[2] in ("window", "root"):
            drawable = driver.root if words[2] == "root" else window
            answer = driver.shot(window, drawable, words[3])
        else:
            answer = f"error unknown command '{line.strip()}'"
        if x_errors and answer == "ok":
            answer = "error the X server refused the request"
        print(answer, flush=True)


if __name__ == "__main__":
    main()
