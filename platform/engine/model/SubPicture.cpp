/*
 * Keeps what the operations of one sub-picture were given and answers queries from it. Typed
 * fields and held arguments exist side by side, so clearing content has to empty both.
 */
#include "platform/engine/model/SubPicture.h"

#include <algorithm>

namespace kanvo {

const std::vector<Token>* SubPicture::holding(const std::string& word) const {
  for (const auto& [w, args] : held)
    if (w == word) return &args;
  return nullptr;
}

void SubPicture::hold(const std::string& word, std::vector<Token> args) {
  // An operation has at most one entry: a repeated word replaces its arguments in place.
  for (auto& [w, current] : held) {
    if (w != word) continue;
    current = std::move(args);
    return;
  }
  held.emplace_back(word, std::move(args));
}

std::vector<std::string> SubPicture::query(const std::string& word) const {
  if (word == "link") return links.names();
  if (const std::vector<Token>* args = holding(word)) {
    // An operation held with no arguments answers with an empty list, not with the default below.
    std::vector<std::string> out;
    for (const Token& t : *args) out.push_back(t.written());
    return out;
  }
  if (word == "pos") return {"0j0"};
  if (word == "orient") return {"1j0", "0"};
  if (word == "scale") return {"1"};
  if (word == "vis") return {"on"};
  return {};
}

void SubPicture::forget(const std::vector<std::string>& words) {
  std::erase_if(held, [&](const auto& entry) {
    return std::find(words.begin(), words.end(), entry.first) != words.end();
  });
}

void SubPicture::clearContent() {
  links.clear();
  figure.clear();
  circle.reset();
  box.reset();
  text.reset();
  text2.reset();
  image.reset();
  image2.reset();
  spline.reset();
  keys.clear();
  menu.clear();
  locate.reset();
  // Forgetting these words keeps later queries from answering with arguments of content that is
  // gone.
  forget({"link", "figure", "circle", "box", "text", "text2", "image", "image2", "spline", "key",
          "menu", "locate", "poster", "array", "prism", "pyram", "basket", "keyin"});
}

bool SubPicture::drawsSomething() const {
  // Links, keys, menu and locate do not count as drawing.
  return !figure.empty() || circle || box || text || text2 || image || image2 || spline;
}

} // namespace kanvo
