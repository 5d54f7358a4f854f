"""dotsPy joins the dots: the example dotApp, written in Python.

It lays a pale pad on the canvas; every click on the pad drops a dot there and joins it to the
dot before it, so the clicks draw a path. Three buttons of the canvas's menu take the last dot
back ("Undo"), join the last dot to the first ("Close") and start again ("Clear"); after each
change the Result list says how many dots there are.

It is the whole of a client application, and needs no build: put this file in a folder, start
the program on it and choose "dotsPy" in the Client Manager's "Select application" box:

    runkanvo --apps FOLDER

Change the file and choose Canvas > Reload modules (or start the program with --watch): the
new version is loaded, with its state afresh.
"""
import kanvo

# The pad sits a little below the middle of the canvas, which is 200 units across.
PAD_POSITION = "0j-10"

# The dots of the path, in the order they were dropped, in the canvas's own coordinates, and
# whether the path is closed. Module state survives a change of application, as a C++
# application's static storage does.
dots = []
closed = False


def point_text(x, y):
    """A point as the statement language writes it: "XjY", whole numbers without decimals,
    otherwise both with three decimals."""
    if float(x).is_integer() and float(y).is_integer():
        return "%dj%d" % (x, y)
    return "%.3fj%.3f" % (x, y)


def point_value(text):
    """The point "XjY" as a pair of numbers."""
    x, _, y = text.partition("j")
    return float(x), float(y or 0)


def send(statement):
    """Every request ends in ";"; whoever builds one adds it."""
    kanvo.sendRequest(statement + ";")


def path_statement():
    """The path as one figure: a run of points, and the first point again when closed."""
    points = [point_text(x, y) for x, y in dots]
    if closed:
        points.append(points[0])
    return " ".join(["path figure"] + points)


def redraw():
    """Sends what the picture needs after a change of the path, and says how many dots."""
    if not dots:
        send("path clear")
        send("last vis off")
        kanvo.addResult("No dots: click the pad")
        return
    send(path_statement())
    send("last pos " + point_text(*dots[-1]) + ", vis on")
    kanvo.addResult("%d %s%s" % (len(dots), "dot" if len(dots) == 1 else "dots",
                                 ", closed" if closed else ""))


app = kanvo.Appl("dotsPy")


@app.method()
def init(argument):
    """Runs when dotsPy is chosen: the picture was just cleared, so the pad, the path, the mark
    on the last dot and the menu are made again, and the path that was there comes back."""
    kanvo.traceQueues = True
    send("pad pos " + PAD_POSITION + ", box 90j70, colour palegrey, render solid, det on")
    send("path colour darkblue")
    send("last circle 2, colour red, vis off")
    send("root link pad path last")
    send('root menu "Undo" "Close" "Clear"')
    redraw()


@app.method()
def pad(argument):
    """A click on the pad, at a point in the pad's own coordinates: the pad's position is
    asked of the engine, so that the dot lands where the click was."""
    global closed
    local_x, local_y = point_value(argument)
    origin_x, origin_y = point_value(kanvo.queryResults("pad pos").split()[0])
    dots.append((origin_x + local_x, origin_y + local_y))
    closed = False
    redraw()


@app.method("Undo")
def undo(argument):
    global closed
    if dots:
        dots.pop()
    closed = False
    redraw()


@app.method("Close")
def close(argument):
    """A closed path needs three dots at least; fewer are left as they are."""
    global closed
    if len(dots) < 3:
        kanvo.addResult("Closing takes three dots")
        return
    closed = True
    redraw()


@app.method("Clear")
def clear(argument):
    global closed
    dots.clear()
    closed = False
    redraw()
