#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Win32 window, quorin.exe, under wine on a virtual X server with a window manager: started,
clicked and typed at with xdotool, given clipboard contents with xclip, read with quorin-probe.exe
(the controls' rectangles, captions and tab order, the Windows clipboard's text, the boxes' texts
and selections) and with screenshots. Once at 96 pixels per inch, once at 144.

Usage (on an X server, see run-under-xvfb.sh):
    window-test.py QUORIN_EXE PROBE_EXE GEN_EXE GOLDEN_DIR WORK_DIR
Exit status 77 (skipped) when wine, xdotool, xclip or ImageMagick is missing. Screenshots of the
window go to WORK_DIR."""
import os
import shutil
import subprocess
import sys
import time

for tool in ("wine", "wineserver", "xdotool", "xclip", "xmodmap", "import", "convert"):
    if not shutil.which(tool):
        print(f"{tool} is not installed; skipped")
        sys.exit(77)

QUORIN, PROBE, GEN, GOLDEN, WORK = sys.argv[1:6]
CAPTION = "Quorin (Save/Load Records to/From an Ini File)"
CREDIT = "Quorin: INI code for Object Pascal records"
TYPED = "TMaße = record"
failures = []


def check(ok, what, detail=""):
    print(("ok:   " if ok else "FAIL: ") + what + ("" if ok or not detail else f"\n      {detail}"))
    if not ok:
        failures.append(what)


def map_keys(text):
    """Gives each character of text beyond ASCII a keycode of its own before wine starts. Otherwise
    xdotool maps one for each key it types and takes it back at once, and wine, which learns of the
    change later, may lose the key."""
    free = [int(line.split()[1]) for line in subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True,
                                                             timeout=30).stdout.splitlines()
            if len(line.split()) == 3]
    for char, keycode in zip(sorted({c for c in text if ord(c) > 127}), free):
        subprocess.run(["xmodmap", "-e", f"keycode {keycode} = U{ord(char):04X}"], timeout=30)


def golden(name):
    with open(os.path.join(GOLDEN, name), "rb") as f:
        return f.read()


def scaled(rect, dpi):
    """A rectangle drawn at 96 pixels per inch at dpi, each edge rounded, as the window scales it."""
    s = lambda v: (v * dpi + 48) // 96
    left, top = s(rect[0]), s(rect[1])
    return (left, top, s(rect[0] + rect[2]) - left, s(rect[1] + rect[3]) - top)


class Session:
    """One run of quorin.exe in a wine prefix of its own whose screen has dpi pixels per inch."""

    def __init__(self, dpi):
        self.dpi = dpi
        # Without wine's menu builder, which would write into this machine's own menus.
        self.env = dict(os.environ, WINEPREFIX=os.path.join(WORK, f"wine-prefix-{dpi}"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winemenubuilder.exe=d")
        if not os.path.exists(os.path.join(self.env["WINEPREFIX"], "system.reg")):
            self.run(["wine", "wineboot", "--init"])
            self.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                      "/d", str(dpi), "/f"])
            self.run(["wineserver", "-w"])
        self.process = subprocess.Popen(["wine", QUORIN], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        found = self.run(["xdotool", "search", "--sync", "--name", r"^Quorin \(Save"], timeout=60)
        self.window = found.stdout.split()[0].decode() if found.returncode == 0 else None
        time.sleep(1)
        self.read_layout()

    def run(self, command, stdin=None, timeout=60):
        return subprocess.run(command, env=self.env, input=stdin, capture_output=True, timeout=timeout)

    def probe(self, *arguments):
        return self.run(["wine", PROBE, *arguments]).stdout

    def read_layout(self):
        self.controls, self.design = {}, {}
        for line in self.probe("layout").decode("utf-8").replace("\r", "").splitlines():
            words = line.split(" ")
            if words[0] == "control":
                self.controls[words[1]] = {"class": words[2], "rect": tuple(map(int, words[3:7])),
                                           "ink": int(words[7]), "caption": " ".join(words[8:])}
            elif words[0] == "design":
                self.design[words[1]] = {"rect": tuple(map(int, words[2:6])), "anchors": int(words[6]),
                                         "kind": int(words[7]), "caption": " ".join(words[8:])}
            elif words[0] == "tab":
                self.tab = words[1:]
            elif words[0] == "status":
                self.status = " ".join(words[1:])
            elif words[0] in ("origin", "client", "frame", "work"):
                setattr(self, words[0], tuple(map(int, words[1:])))
            elif words[0] == "dpi":
                self.window_dpi = int(words[1])

    def alive(self):
        return self.process.poll() is None and self.run(["xdotool", "search", "--name", r"^Quorin \(Save"]).returncode == 0

    def click(self, name, dx=None, dy=None):
        left, top, width, height = self.controls[name]["rect"]
        x = self.origin[0] + left + (width // 2 if dx is None else dx)
        y = self.origin[1] + top + (height // 2 if dy is None else dy)
        self.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])
        time.sleep(0.4)

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "60", *keys])
        time.sleep(0.4)

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "30", text])
        time.sleep(0.3)

    def set_clipboard(self, data, target="UTF8_STRING"):
        """Puts data on the X clipboard; xclip stays in the background to serve it."""
        subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-i"], env=self.env, input=data,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        time.sleep(0.2)

    def clipboard(self):
        return self.probe("clipboard")

    def text(self, name):
        return self.probe("text", name)

    def selection(self, name):
        return tuple(map(int, self.probe("selection", name).split()))

    def status_now(self):
        self.read_layout()
        return self.status

    def screenshot(self, path):
        """The window with its frame as the screen shows it."""
        shot = os.path.join(WORK, "screen.png")
        self.run(["import", "-window", "root", shot])
        left, top = self.origin
        width, height = self.client
        frame = 30 * self.dpi // 96
        self.run(["convert", shot, "-crop", f"{width + 2 * 8}x{height + frame + 8}+{left - 8}+{top - frame}",
                  "+repage", path])
        return shot

    def tooltip(self, name, dx, dy):
        """The tooltip that shows with the pointer resting at dx, dy in a control; None if none does."""
        left, top, _, _ = self.controls[name]["rect"]
        for attempt in range(8):
            # A step of a pixel each time: a tooltip opens once the pointer has moved and then rests.
            x, y = self.origin[0] + left + dx + attempt % 2, self.origin[1] + top + dy
            self.run(["xdotool", "mousemove", str(x), str(y)])
            time.sleep(1.5)
            shown = self.run(["wine", PROBE, "tooltip"])
            if shown.returncode == 0 and shown.stdout:
                return shown.stdout.decode("utf-8").replace("\r\n", "\n")
        return None

    def close(self):
        self.run(["wineserver", "-k"])
        self.process.wait(timeout=30)


def red_pixels(shot, rect, origin):
    """The strongly red pixels the screenshot has inside a control's rectangle, as (x, y) in it."""
    left, top, width, height = rect
    crop = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{origin[0] + left}+{origin[1] + top}",
                           "-depth", "8", "rgb:-"], capture_output=True).stdout
    return [((i // 3) % width, (i // 3) // width) for i in range(0, len(crop) - 2, 3)
            if crop[i] > 170 and crop[i + 1] < 90 and crop[i + 2] < 90]


def check_layout(session):
    dpi = session.dpi
    check(session.window_dpi == dpi, f"{dpi} dpi: the window runs at {dpi} pixels per inch", session.window_dpi)
    check(session.client == scaled((0, 0, 580, 598), dpi)[2:], f"{dpi} dpi: client area 580 x 598 scaled",
          session.client)
    left, top, right, bottom = session.frame
    wl, wt, wr, wb = session.work
    check(abs((left + right) - (wl + wr)) <= 1 and abs((top + bottom) - (wt + wb)) <= 1 and top >= wt,
          f"{dpi} dpi: the window starts centred on the screen", (session.frame, session.work))
    for name, design in session.design.items():
        control = session.controls.get(name)
        if not control:
            check(False, f"{dpi} dpi: {name} exists")
            continue
        expected = scaled(design["rect"], dpi)
        actual = control["rect"]
        kind = design["kind"]  # 0 label, 1 button, 2 radio button, 3 text box
        caption = CREDIT if name == "Credit_Lab" else design["caption"]
        if kind != 3:
            check(control["caption"] == caption, f"{dpi} dpi: {name} reads \"{caption}\"", control["caption"])
        if kind == 3:
            ok = actual == expected
        elif kind == 1:  # a button may grow to the left, keeping its right edge
            ok = actual[1:4:2] == expected[1:4:2] and actual[0] + actual[2] == expected[0] + expected[2] \
                and actual[2] >= expected[2]
        else:  # a label or radio button may grow to the right
            ok = actual[0:2] == expected[0:2] and actual[3] == expected[3] and actual[2] >= expected[2]
        check(ok, f"{dpi} dpi: {name} at {expected} (growing only to show its caption)", actual)
        # The caption's room: a button's frame, a radio button's indicator and gap take their part.
        room = actual[2] - {0: 0, 1: 6 * dpi // 96, 2: 16 * dpi // 96, 3: 0}[kind]
        if kind != 3:
            check(control["ink"] <= room, f"{dpi} dpi: {name}'s caption is not clipped", (control["ink"], room))


def main():
    os.makedirs(WORK, exist_ok=True)
    map_keys(TYPED)
    session = Session(96)
    try:
        check(session.window is not None, "the window opens with its caption")
        check_layout(session)
        check(session.tab == ["Source_Memo", "Dest_Memo", "LoadFromIni_Rbtn", "CodeGen_Btn", "Copy_Btn", "Paste_Btn",
                              "Example_Btn"],
              "Tab order: input, output, the checked radio button, Generate Code, Copy All, Paste, Example",
              session.tab)
        check(session.status == CREDIT, "the status line shows the credit at start", session.status)

        # Nobody owns the X clipboard yet: Paste does nothing.
        session.click("Paste_Btn")
        check(session.alive() and session.text("Source_Memo") == b"", "Paste with nothing to paste does nothing")

        # Typed text and Tab: no tab character, the focus moves on to the output box.
        session.click("Source_Memo")
        session.type(TYPED)
        session.key("Tab")
        session.type("kept")
        check(session.text("Source_Memo") == TYPED.encode(), "typed text comes back as typed, Tab types nothing",
              session.text("Source_Memo"))
        check(session.text("Dest_Memo") == b"kept", "Tab moves the focus to the output box", session.text("Dest_Memo"))

        # The example's two outputs, byte for byte with CR LF, on the clipboard.
        session.click("Example_Btn")
        check(session.text("Source_Memo") == golden("example.pas"), "Example fills the input box with the example")
        session.click("CodeGen_Btn")
        session.click("Copy_Btn")
        check(session.clipboard() == golden("example.load.txt"), "Example, Generate Code, Copy All: the load code")
        x_text = session.run(["xclip", "-o", "-selection", "clipboard"]).stdout
        check(x_text == golden("example.load.txt").replace(b"\r\n", b"\n"),
              "the X clipboard gets the same text, its line breaks as X programs expect them")
        session.click("SaveToIni_RBtn")
        session.click("CodeGen_Btn")
        session.click("Copy_Btn")
        check(session.clipboard() == golden("example.save.txt"), "Save To INI, Generate Code, Copy All: the save code")
        # Generate Code replaced "kept" as one step that Ctrl+Z takes back.
        session.click("Dest_Memo", 20, 20)
        session.key("ctrl+z")
        check(session.text("Dest_Memo").replace(b"\r\n", b"\n") == golden("example.load.txt").replace(b"\r\n", b"\n"),
              "Ctrl+Z in the output box brings back the text before Generate Code")

        # The corrected code, as the filter gives it.
        fixed = session.run(["wine", GEN, "--fix", "--save"], stdin=golden("example.pas")).stdout
        session.key("ctrl+shift+Return")
        session.click("Copy_Btn")
        check(fixed.startswith(b"{  --INI Lines--") and session.clipboard() == fixed,
              "Ctrl+Shift+Return gives what quorin-gen.exe --fix gives")
        check(session.status_now().startswith("This is the corrected code"), "the status line says so",
              session.status)

        # Marks: a Word field, a finding at line 2, column 3; F8 goes there and the status line says it.
        session.click("Example_Btn")
        session.key("ctrl+a")
        session.set_clipboard("TFoo = record\n  Größe: Word;\nend;\n".encode())
        session.click("Paste_Btn")
        session.click("LoadFromIni_Rbtn")
        session.key("ctrl+Return")
        status = session.status_now()
        check(status.startswith("1 finding: F8") and "Ctrl+Shift+Return" in status,
              "Generate Code with a finding: the status line says how many and which keys", status)
        status_label = session.controls["Credit_Lab"]
        check(status_label["ink"] <= status_label["rect"][2], "the status line shows its whole text",
              (status_label["ink"], status_label["rect"]))
        shot = session.screenshot(os.path.join(WORK, "marks.png"))
        red = red_pixels(shot, session.controls["Source_Memo"]["rect"], session.origin)
        check(len(red) > 10, "the finding is marked in red in the input box")
        if red:
            # Resting on the mark, a little above the red line under it, shows the finding and the keys.
            x = sum(x for x, _ in red) // len(red)
            y = min(y for _, y in red) - 3
            tip = session.tooltip("Source_Memo", x, y)
            check(tip is not None and tip.startswith("error: Größe is a Word") and tip.endswith(
                "F8: next finding, Shift+F8: previous finding\n"
                "Ctrl+Shift+Return: Generate Corrected Code, a procedure that compiles as it stands"),
                "the mark's tooltip gives the finding, then the keys", tip)
        session.click("Source_Memo", 5, 5)
        session.key("ctrl+Home")
        session.key("F8")
        check(session.selection("Source_Memo") == (len("TFoo = record") + 1 + 2,) * 2, "F8 goes to the finding",
              session.selection("Source_Memo"))
        status = session.status_now()
        check(status.startswith("Line 2, column 3: error: "), "F8's message shows in the status line", status)
        session.key("shift+F8")
        check(session.selection("Source_Memo") == (16, 16), "Shift+F8 goes round to the same finding")

        # Undo of Example, and a paste of an image: nothing breaks, nothing is lost.
        before = session.text("Source_Memo")
        session.click("Example_Btn")
        session.click("Source_Memo", 5, 5)
        session.key("ctrl+z")
        check(session.text("Source_Memo") == before, "Ctrl+Z takes Example back")
        image = os.path.join(WORK, "image.png")
        session.run(["convert", "-size", "8x8", "xc:red", image])
        with open(image, "rb") as f:
            session.set_clipboard(f.read(), "image/png")
        session.click("Paste_Btn")
        session.key("ctrl+v")
        check(session.alive() and session.text("Source_Memo") == before, "a paste of an image does nothing")
        session.screenshot(os.path.join(WORK, "quorin-win32-96.png"))
    finally:
        session.close()

    session = Session(144)
    try:
        check(session.window is not None, "144 dpi: the window opens")
        check_layout(session)
        session.screenshot(os.path.join(WORK, "quorin-win32-144.png"))
    finally:
        session.close()

    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


sys.exit(main())
