#!/usr/bin/python3
"""What a screen reader finds in the program's windows through AT-SPI: every control's name and
role against a table, the events the displays send while they roll (none) and when they stop (one
each, and one announcement), the pop-up menu in the program's tree, and the main window's X11
class.

Run inside an X server and a private D-Bus session:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 accessibility_test.py path/to/qelvano
ROLLING_SECONDS sets how long the displays are watched while rolling (3 s: five displays left
to send their changes would send several hundred by then).
"""
import os
import re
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

NUMBER = re.compile(r"-?\d+")
# Names the program gives its controls internally; none may reach a screen reader. (Names that
# are also captions, such as 暂存 or 取消, are not in this list.)
INTERNAL = {"按钮1", "标签1", "标签2", "标签3", "标签4", "标签5", "标签6", "选择夹1", "列表框1",
            "分组框1", "分组框2", "颜色选择器1", "选择框1", "图片框1", "通用对话框1", "最小值框",
            "最大值框", "未排除数框", "排除数框", "主窗口", "主菜单"}
INTERNAL |= {"编辑框%d" % k for k in range(1, 9)}
INTERNAL |= {"%s%d" % (stem, k) for stem in ("随机数", "排除", "抽取时钟") for k in range(1, 6)}

# What a reader finds showing in each window, in the order of the tree: (role, name). A name
# given as a pattern matches a number. Containers without a name of their own (the pages of a
# tab control, scroll bars' parts) are left out, as readers pass over them.
def main_window_table(display, draw):
    return [("label", display)] * 5 + [
        ("label", "排除："),
        ("check box", "排除第1个数"), ("check box", "排除第2个数"), ("check box", "排除第3个数"),
        ("check box", "排除第4个数"), ("check box", "排除第5个数"),
        ("push button", draw), ("push button", "暂存"), ("push button", "显示暂存区"),
        ("push button", "帮助"),  # shown on a first run
    ]
SETTINGS_PAGES = [
    [("text", "最小值"), ("label", "最小值"), ("label", "最大值"), ("text", "最大值")],
    [("label", "<---双击删除"), ("push button", "排除此号码"), ("combo box", "未排除的数"),
     ("list", "已排除的数"), ("list item", "25"), ("list item", "26")],
    [("panel", "朗读语言"), ("label", "本功能测试中："), ("radio button", "英文朗读"),
     ("radio button", "中文朗读"), ("check box", "语音"), ("panel", "颜色"),
     ("label", "字体颜色设置："), ("push button", "字体颜色")],
]
SETTINGS_CAPTIONS = ["取值范围", "排除", "配色和语音"]
SETTINGS_BUTTONS = [("push button", "保存设置"), ("push button", "取消")]
HELP_TOPICS = ["简介", "版本", "功能：抽取", "功能：排除数", "功能：快捷键", "功能：语音功能",
               "功能：字体颜色", "协助改进"]
STASH_WINDOW = [("text", "暂存区"), ("push button", "到剪切板")]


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


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def read_window(window):
    """(role, name) of what a reader finds showing in the window, in tree order, and the whole
    tree for the checks that hold for every object."""
    nodes = walk(window, [])[1:]
    shown = []
    for role, name, _, node in nodes:
        if not showing(node) or role in ("scroll bar", "notification"):
            continue
        if role in ("filler", "panel", "scroll pane", "viewport", "layered pane") and not name:
            continue
        if inside(node, window, "combo box"):  # a combo box's list, read when it drops down
            continue
        if role == "list item" and not showing(node.parent):  # Qt shows items of hidden lists
            continue
        if role in ("push button", "slider", "list item") and node.parent is not None and \
                node.parent.getRoleName() == "scroll bar":
            continue
        shown.append((role, name))
    return shown, nodes


def inside(node, window, role):
    parent = node.parent
    while parent is not None and parent != window:
        if parent.getRoleName() == role:
            return True
        parent = parent.parent
    return False


def matches(found, table):
    if len(found) != len(table):
        return False
    for (role, name), (want_role, want_name) in zip(found, table):
        if role != want_role:
            return False
        if isinstance(want_name, re.Pattern):
            if not want_name.fullmatch(name):
                return False
        elif name != want_name:
            return False
    return True


def check_window(window, table, what):
    shown, nodes = read_window(window)
    check(matches(shown, table), "%s: a reader finds\n  %r\nexpected\n  %r" % (what, shown, table))
    for role, name, description, _ in nodes:
        check(name not in INTERNAL and description not in INTERNAL,
              "%s: no internal name reaches a reader: %s %r %r" % (what, role, name, description))
    return nodes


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


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


class Events:
    """Every object event of the program, as a screen reader receives them."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, "object", "window")

    def on_event(self, event):
        try:
            self.events.append((event.type, event.source, event.detail1, event.source.name))
        except Exception:
            self.events.append((event.type, event.source, event.detail1, None))

    def take(self):
        taken, self.events = self.events, []
        return taken


class FocusedMenuItems:
    """Listens for the focus moving to a menu item, as a screen reader does."""

    def __init__(self):
        self.focused = []  # (item, its menu)
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        try:
            if event.detail1 == 1 and event.source.getRoleName() == "menu item":
                self.focused.append((event.source, event.source.parent))
        except Exception:  # the menu went away while being read
            pass

    def wait(self, seconds=15):
        end = time.time() + seconds
        while not self.focused and time.time() < end:
            pump(0.05)
        return self.focused[0] if self.focused else (None, None)


def a11y_bus_is_up():
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                            "string:org.a11y.Bus"], capture_output=True, text=True)
    return "boolean true" in reply.stdout


def press(node):
    node.queryAction().doAction(0)


def find(nodes, role, name):
    return [n[3] for n in nodes if n[0] == role and n[1] == name]


def menu_key(window_id, downs):
    """Opens the main window's menu from the keyboard and chooses the item `downs` below the
    first."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id])
    subprocess.run(["xdotool", "key", "Menu"])
    time.sleep(0.5)
    for _ in range(downs):
        subprocess.run(["xdotool", "key", "Down"])
    subprocess.run(["xdotool", "key", "Return"])


def check_rolling_and_stopping(nodes, window_id):
    displays = [n[3] for n in nodes if n[0] == "label"][:5]
    draw = find(nodes, "push button", "抽取(1)")
    check(len(draw) == 1, "the 抽取 button is found by its caption")
    if not draw:
        return
    draw = draw[0]
    # The window active, with the focus on 抽取 as at the start.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id])
    pump(0.5)
    check(draw.getState().contains(pyatspi.STATE_FOCUSED), "抽取 has the focus")
    events = Events()
    seconds = float(os.environ.get("ROLLING_SECONDS", "3"))
    pump(seconds)
    rolled = [e for e in events.take() if e[1] in displays]
    print("events from the five displays in %.0f s of rolling: %d" % (seconds, len(rolled)))
    check(not rolled, "the displays send nothing while they roll: %r" % rolled[:10])
    captions = ["抽取(2)", "抽取(3)", "抽取(4)", "抽取(5)", "开始"]
    for k in range(5):
        press(draw)
        pump(0.5)
        taken = events.take()
        from_displays = [e for e in taken if e[1] in displays]
        number = displays[k].name
        check(len(from_displays) == 1 and from_displays[0][1] == displays[k] and
              from_displays[0][0] == "object:property-change:accessible-name",
              "display %d sends one name change when it stops: %r" % (k + 1, from_displays))
        check(bool(NUMBER.fullmatch(number)), "display %d says its number: %r" % (k + 1, number))
        # The number, then the focused button's new caption, which Qt's own name change of the
        # button does not bring to Orca.
        announced = [e[3] for e in taken if e[0] == "object:state-changed:showing" and e[2] == 1
                     and e[1].getRoleName() == "notification"]
        check(announced == ["%s，%s" % (number, captions[k])],
              "the stopped number %r is announced once: %r" % (number, announced))
        named = [e[3] for e in taken if e[1] == draw and
                 e[0] == "object:property-change:accessible-name"]
        check(named == [captions[k]], "the button says %s: %r" % (captions[k], named))
    pump(seconds)
    after = [e for e in events.take() if e[1] in displays]
    check(not after, "stopped displays send nothing more: %r" % after)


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
        check(main_window.getRoleName() == "frame", "the main window is a frame")
        check(main_window.getApplication().name == "Qelvano",
              "the program is called Qelvano: %r" % main_window.getApplication().name)
        # A second start finds the running window by its X11 class and caption.
        wm_class = subprocess.run(["xprop", "-name", "Qelvano1.5", "WM_CLASS"],
                                  capture_output=True, text=True).stdout
        check('"velquist"' in wm_class, "the main window's X11 class is velquist: %r" % wm_class)
        # The displays show numbers after a few ticks; a reader hears none of them yet.
        time.sleep(1)
        window_id = subprocess.run(["xdotool", "search", "--name", "^Qelvano1.5$"],
                                   capture_output=True, text=True).stdout.split()
        check(len(window_id) == 1, "xdotool finds the main window")
        if not window_id:
            return
        # Until a display stops, a reader finds it with nothing to say.
        nodes = check_window(main_window, main_window_table("", "抽取(1)"), "the main window")
        check_rolling_and_stopping(nodes, window_id[0])
        check_window(main_window, main_window_table(NUMBER, "开始"), "the main window after a round")

        # The menu key opens the main menu with its first item selected; a screen reader hears
        # the item, its menu and its position among the six.
        if window_id:
            focus = FocusedMenuItems()
            subprocess.run(["xdotool", "windowfocus", "--sync", window_id[0]])
            subprocess.run(["xdotool", "key", "Menu"])
            item, menu = focus.wait()
            check(item is not None and item.name == "保存暂存数据",
                  "the menu opens with 保存暂存数据 selected")
            if menu is not None:
                captions = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
                check(captions == ["保存暂存数据", "关联快捷键", "卸载快捷键", "设置", "帮助", "退出"],
                      "a screen reader finds the menu's six items: %r" % captions)
                check(menu.getRoleName() in ("menu", "popup menu"),
                      "the menu is a menu: %r" % menu.getRoleName())
                check(item.getIndexInParent() == 0, "the item is the first of its menu")
                check(menu.getIndexInParent() >= 0 and menu.parent is not None and
                      menu.parent.getChildAtIndex(menu.getIndexInParent()) == menu,
                      "the menu is in the program's tree")
            subprocess.run(["xdotool", "key", "Escape"])

            # 设置: a dialog, and each page's controls by their names.
            menu_key(window_id[0], 3)
            settings = window_named("设置", 15)
            check(settings is not None, "the settings window is found by its caption")
            if settings is not None:
                check(settings.getRoleName() == "dialog", "设置 is a dialog")
                tabs = [n[3] for n in walk(settings, []) if n[0] == "page tab"]
                for page, table in enumerate(SETTINGS_PAGES):
                    if len(tabs) == 3:
                        press(tabs[page])
                        pump(0.5)
                    # The tab strip is named by the page it shows.
                    tabs_table = [("page tab list", SETTINGS_CAPTIONS[page])] + \
                        [("page tab", caption) for caption in SETTINGS_CAPTIONS]
                    check_window(settings, tabs_table + table + SETTINGS_BUTTONS,
                                 "设置, page %d" % (page + 1))
                cancel = find(walk(settings, []), "push button", "取消")
                if cancel:
                    press(cancel[0])
                pump(0.5)

            # 帮助: a dialog; its topics and the text of the one chosen.
            menu_key(window_id[0], 4)
            help_window = window_named("帮助", 15)
            check(help_window is not None, "the help window is found by its caption")
            if help_window is not None:
                check(help_window.getRoleName() == "dialog", "帮助 is a dialog")
                table = [("list", "帮助主题")] + [("list item", t) for t in HELP_TOPICS] + \
                        [("text", "简介"), ("push button", "确定")]
                check_window(help_window, table, "帮助")
                ok = find(walk(help_window, []), "push button", "确定")
                if ok:
                    press(ok[0])
                pump(0.5)

        # 显示暂存区 opens the stash window, a dialog with the stash box and its button.
        show = find(walk(main_window, []), "push button", "显示暂存区")
        if show:
            press(show[0])
        stash = window_named("暂存区", 15)
        check(stash is not None, "the stash window is found by its caption")
        if stash is not None:
            check(stash.getRoleName() == "dialog", "暂存区 is a dialog")
            check_window(stash, STASH_WINDOW, "暂存区")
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
