#pragma once

#include "client/KVIfc.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// KVIfc::Impl is the recording engine's state: the recorded calls, the queues and the answers a
// test chose. There is one, shared by every engine object of the recorder, so that a test can
// prepare it before the program makes its engine. Only KVIfc.cpp and Recorder.cpp see it.
class KVIfc::Impl {
public:
  /// The one state of the recorder.
  [[nodiscard]] static Impl& shared();

  /// Records "op", or "op arg" when \p arg is given, and lets the test's observer react.
  void record(const char* op, const char* arg = nullptr);
  /// Appends \p lines to the result queue.
  void addResults(const std::vector<std::string>& lines);

  KVIfc* live = nullptr;
  std::vector<std::string> calls;
  std::deque<std::string> responses;
  std::deque<std::string> results;
  std::map<std::string, std::deque<std::vector<std::string>>> queryAnswers;
  std::vector<std::string> subpictures;
  std::vector<std::string> images;
  std::string saveText;
  bool saveFails = false;
  /// Off: calls are neither recorded nor observed (bulk traffic in benchmarks).
  bool recording = true;
  std::function<void(KVIfc&)> canvas;
  std::function<void(const std::string&, const std::string&)> observer;
};
