// dotApp joins the dots. It lays a pale pad on the canvas; every click on the pad drops a dot
// there and joins it to the dot before it, so the clicks draw a path. Three buttons of the
// canvas's menu take the last dot back ("Undo"), join the last dot to the first ("Close") and
// start again ("Clear"); after each change the Result list says how many dots there are.
//
// It is the whole of a client application, written against the installed kit only:
//   - one static Appl, followed by its static Sub objects: constructing them registers the
//     application and its response methods with the client manager when runkanvo loads the
//     module, exactly as the built-in applications register;
//   - response methods: the engine's responses name a method in their first word and hand it
//     the next line as its argument (a click on the pad gives "pad", then the point);
//   - requests in the engine's statement language, queued with Appl::sendRequest;
//   - a query answered at once, read back with queryResults;
//   - lines for the Result list, added with addResult;
//   - state in static storage, which survives a change of application.
//
// Build it with the kit's CMake package and start it in the program:
//   cmake -S . -B build -DCMAKE_PREFIX_PATH=<where Kanvo is installed>
//   cmake --build build
//   runkanvo --apps build
// and choose "dotApp" in the Client Manager's "Select application" box.

#include "client/Appl.h"
#include "client/ApplAdmin.h"
#include "core/Points.h"
#include "core/String.h"

#include <vector>

namespace {

// The pad sits a little below the middle of the canvas, which is 200 units across.
const char* const padPosition = "0j-10";

// The dots of the path, in the order they were dropped, in the canvas's own coordinates, and
// whether the path is closed. They live in static storage, like the state of every client
// application: choosing another application and then dotApp again brings the same path back.
std::vector<VR> dots;
bool closed = false;

// Every request ends in ";"; whoever builds one adds it.
void send(const String& statement) { Appl::sendRequest(statement + ";", false); }

// The path as one figure: a run of points, and the first point again when the path is closed.
String pathStatement() {
  String statement = "path figure";
  for (const VR& dot : dots) statement = statement + " " + dot.text();
  if (closed) statement = statement + " " + dots.front().text();
  return statement;
}

// Sends what the picture needs after a change of the path, and says how many dots there are.
void redraw() {
  if (dots.empty()) {
    send("path clear");
    send("last vis off");
    addResult("No dots: click the pad");
    return;
  }
  send(pathStatement());
  send("last pos " + dots.back().text() + ", vis on");
  addResult(String(static_cast<int>(dots.size())) + (dots.size() == 1 ? " dot" : " dots") +
            (closed ? ", closed" : ""));
}

// "init" runs when dotApp is chosen: the client manager has just cleared the picture, so the
// pad, the path, the mark on the last dot and the menu are made again, and the path that was
// there before comes back.
void init(const String&) {
  // Every dispatch pass is written to client_log.txt: what the application asked for and what
  // the engine answered, which is handy while an application is being written.
  traceQueues = true;
  send(String("pad pos ") + padPosition + ", box 90j70, colour palegrey, render solid, det on");
  send("path colour darkblue");
  send("last circle 2, colour red, vis off");
  send("root link pad path last");
  send("root menu \"Undo\" \"Close\" \"Clear\"");
  redraw();
}

// A click on the pad: the argument is the point in the pad's own coordinates. The pad's
// position is asked of the engine (a query runs at once and its answer comes back as text),
// so that the dot lands where the click was whatever the pad's position.
void pad(const String& argument) {
  const VR local(argument);
  const VR origin(queryResults("pad pos").word(0));
  dots.push_back(VR(origin.x + local.x, origin.y + local.y));
  closed = false;
  redraw();
}

void undo(const String&) {
  if (!dots.empty()) dots.pop_back();
  closed = false;
  redraw();
}

// A closed path needs three dots at least; fewer are left as they are.
void close(const String&) {
  if (dots.size() < 3) {
    addResult("Closing takes three dots");
    return;
  }
  closed = true;
  redraw();
}

void clear(const String&) {
  dots.clear();
  closed = false;
  redraw();
}

// The application, then its response methods: each Sub joins the Appl declared before it.
// The names are compared exactly with the first word of a response line.
Appl application("dotApp");
Sub initSub("init", init);
Sub padSub("pad", pad);
Sub undoSub("Undo", undo);
Sub closeSub("Close", close);
Sub clearSub("Clear", clear);

} // namespace
