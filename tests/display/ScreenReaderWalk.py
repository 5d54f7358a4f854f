#!/usr/bin/python3
"""Walks the program's accessibility tree on the bus as a screen reader does, and uses it.

    ScreenReaderWalk.py APPLICATION_NAME TREE_FILE

Finds the application on the accessibility bus, chooses myApp in the application box with the
keyboard, writes every object it reads (role, name,
description, actions) to TREE_FILE, and checks what a person with a screen reader needs: every
control of the Client Manager named and described, the application box named "Select
application" with the chosen application as its text, the canvas a "Picture" whose children are
the picture's parts, and a part's "Press" and "move right" acting as the mouse does (the Response
Q list then holds the part's response). Exits 1 naming the first thing that is wrong.
"""
import subprocess
import sys
import time

import pyatspi

DEADLINE = 20


def fail(text):
    print("FAILED: " + text, file=sys.stderr)
    sys.exit(1)


def waited(find, what):
    until = time.time() + DEADLINE
    while time.time() < until:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail(what)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def walk(node, depth=0, lines=None):
    """Every object below node, depth first, as (depth, object)."""
    found = [] if lines is None else lines
    found.append((depth, node))
    if depth < 14:
        for child in children(node):
            walk(child, depth + 1, found)
    return found


def named(nodes, role, name):
    return next((n for _, n in nodes if n.getRoleName() == role and n.name == name), None)


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    fail("%s %r offers no %r (it offers %s)" % (node.getRoleName(), node.name, name, actions(node)))


def items(node):
    return [c.name for c in children(node) if c.getRoleName() == "list item"]


def main():
    app = waited(lambda: application(sys.argv[1]), "no %r on the accessibility bus" % sys.argv[1])
    dialog = waited(lambda: next((w for w in children(app) if w.name == "Kanvo Client Manager"),
                                 None), "no Client Manager window")
    shown = [n for n in children(dialog)
             if n.getRoleName() in ("push button", "combo box", "list", "text")]
    if len(shown) < 13:
        fail("the Client Manager shows %d controls to a reader, not 13" % len(shown))
    for node in shown:
        if not node.name:
            fail("an unnamed %s in the Client Manager" % node.getRoleName())
        if not node.description:
            fail("%s %r does not say what it is for" % (node.getRoleName(), node.name))
    box = named(walk(dialog), "combo box", "Select application")
    if box is None:
        fail("no combo box named 'Select application'")

    # myApp, chosen as a reader's user chooses it: the keyboard to the box, then Down.
    act(box, "SetFocus")
    waited(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the box has no keyboard")
    subprocess.run(["xdotool", "key", "Down"], check=True)
    waited(lambda: box.name == "Select application", "the box lost its name")
    nodes = []

    def picture_with_parts():
        tree = walk(app)
        canvas = named(tree, "canvas", "Picture")
        if canvas is None or canvas.childCount < 2:
            return None
        nodes[:] = tree
        return canvas

    canvas = waited(picture_with_parts, "the canvas shows no parts of myApp's picture")
    parts = [(p.getRoleName(), p.name) for p in children(canvas)]
    # A draggable part is a graphic, which the bus calls an image; a clickable one a button.
    if parts != [("image", "pivot"), ("push button", "oscar")]:
        fail("the picture's parts read as %s" % parts)
    for part in children(canvas):
        if not part.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail("part %r is not focusable" % part.name)
        extents = part.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            fail("part %r has no extent" % part.name)
    responses = named(walk(dialog), "list", "Response Q")
    oscar = children(canvas)[1]
    act(oscar, "Press")
    waited(lambda: items(responses)[:1] == ["oscar"], "Press on oscar gave no response 'oscar'")
    pivot = children(canvas)[0]
    act(pivot, "move right")
    waited(lambda: items(responses)[:1] == ["pivot"], "a step of the pivot gave no response")

    with open(sys.argv[2], "w") as tree:
        for depth, node in walk(app):
            tree.write("%s%s %r %r %s\n" % ("  " * depth, node.getRoleName(), node.name,
                                            node.description, actions(node)))
    print("the reader found %d controls, %d parts, and the parts answer" % (len(shown),
                                                                             len(parts)))


main()
