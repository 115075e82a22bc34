#!/usr/bin/python3
"""What a screen reader finds in the program's windows, through AT-SPI, and the main window's
X11 class.

Run inside an X server and a private D-Bus session:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 accessibility_test.py path/to/qelvano
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

failures = []
passes = 0


def check(condition, what):
    global passes
    if condition:
        passes += 1
    else:
        failures.append(what)
        print("FAILED:", what)


def walk(node, found):
    try:
        found.append((node.getRoleName(), node.name, node.description, node))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, found)
    except Exception:  # an object that went away while being read
        pass
    return found


def window_named(caption, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == caption:
                    return window
        time.sleep(0.2)
    return None


class FocusedMenuItems:
    """Listens for the focus moving to a menu item, as a screen reader does: Qt keeps pop-up menus
    out of the application's tree of windows and announces them through focus events."""

    def __init__(self):
        self.focused = []  # (item caption, captions of all items of its menu)
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        try:
            item = event.source
            if event.detail1 != 1 or item.getRoleName() != "menu item":
                return
            menu = item.parent
            captions = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
            self.focused.append((item.name, captions))
        except Exception:  # the menu went away while being read
            pass

    def wait(self, seconds=15):
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while not self.focused and time.time() < end:
            while context.iteration(False):
                pass
            time.sleep(0.05)
        return self.focused[0] if self.focused else (None, [])


def a11y_bus_is_up():
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                            "string:org.a11y.Bus"], capture_output=True, text=True)
    return "boolean true" in reply.stdout


def by_description(nodes, description):
    return [n for n in nodes if n[2] == description]


def main():
    program = sys.argv[1]
    # The accessibility bus, in a process group of its own so that its daemon goes with it.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           start_new_session=True)
    # The program must find this bus: if it asked before the launcher owned its name, D-Bus would
    # start a second one, and the program would register where this test never looks.
    end = time.time() + 30
    while time.time() < end and not a11y_bus_is_up():
        time.sleep(0.1)
    pyatspi.Registry.getDesktop(0)
    folder = tempfile.mkdtemp()
    shutil.copy(program, folder)
    # A runtime folder of its own, so no other copy of the program on a display of the same
    # number can hold this one's instance lock.
    runtime = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               XDG_RUNTIME_DIR=runtime)
    env.pop("QT_QPA_PLATFORM", None)
    qelvano = subprocess.Popen([os.path.join(folder, os.path.basename(program))], env=env,
                               stderr=subprocess.DEVNULL)
    try:
        main_window = window_named("Qelvano1.5", seconds=60)
        check(main_window is not None, "the main window is found by its caption")
        if main_window is None:
            if qelvano.poll() is not None:
                print("the program ended early with", qelvano.returncode)
            return
        # A second start finds the running window by its X11 class and caption.
        wm_class = subprocess.run(["xprop", "-name", "Qelvano1.5", "WM_CLASS"],
                                  capture_output=True, text=True).stdout
        check('"velquist"' in wm_class, "the main window's X11 class is velquist: %r" % wm_class)
        # The displays show numbers after a few ticks.
        end = time.time() + 10
        while True:
            nodes = walk(main_window, [])
            first = by_description(nodes, "随机数1")
            if (first and first[0][1].isdigit()) or time.time() > end:
                break
            time.sleep(0.2)
        for k in range(1, 6):
            display = by_description(nodes, "随机数%d" % k)
            check(len(display) == 1 and display[0][0] == "label", "display 随机数%d is a label" % k)
            if display:
                shown = display[0][1]
                check(shown.isdigit(), "display 随机数%d says its number, got %r" % (k, shown))
            box = by_description(nodes, "排除%d" % k)
            check(len(box) == 1 and box[0][0] == "check box", "排除%d is a check box" % k)
        for caption, control in (("抽取(1)", "抽取"), ("暂存", "暂存"), ("显示暂存区", "显示暂存区")):
            button = by_description(nodes, control)
            check(len(button) == 1 and button[0][1] == caption and button[0][0] == "push button",
                  "button %s says %s" % (control, caption))
        label = by_description(nodes, "标签1")
        check(len(label) == 1 and label[0][1] == "排除：", "the label 标签1 says 排除：")

        # The menu key, pressed on the X server, opens the main menu with its first item selected;
        # a screen reader hears that item and finds the others by their captions.
        window_id = subprocess.run(["xdotool", "search", "--name", "^Qelvano1.5$"],
                                   capture_output=True, text=True).stdout.split()
        check(len(window_id) == 1, "xdotool finds the main window")
        if window_id:
            focus = FocusedMenuItems()
            subprocess.run(["xdotool", "windowfocus", "--sync", window_id[0]])
            subprocess.run(["xdotool", "key", "Menu"])
            item, captions = focus.wait()
            check(item == "保存暂存数据", "the menu opens with 保存暂存数据 selected: %r" % item)
            check(captions == ["保存暂存数据", "关联快捷键", "卸载快捷键", "设置", "帮助", "退出"],
                  "a screen reader finds the menu's six items: %r" % captions)
            subprocess.run(["xdotool", "key", "Escape"])

        # Pressing 显示暂存区 opens the stash window, which says its caption and its button.
        show = by_description(nodes, "显示暂存区")[0][3]
        show.queryAction().doAction(0)
        stash = window_named("暂存区", 15)
        check(stash is not None, "the stash window is found by its caption")
        if stash is not None:
            stash_nodes = walk(stash, [])
            button = by_description(stash_nodes, "按钮1")
            check(len(button) == 1 and button[0][1] == "到剪切板", "the stash button says 到剪切板")
            edit = by_description(stash_nodes, "编辑框1")
            check(len(edit) == 1 and edit[0][0] in ("text", "entry"), "the stash box is a text box")
    finally:
        qelvano.kill()
        qelvano.wait()
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
    print("%d passed, %d failed" % (passes, len(failures)))
    sys.exit(1 if failures else 0)
