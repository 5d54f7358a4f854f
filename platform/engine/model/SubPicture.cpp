/*
 * Keeps, for one named part, the arguments each operation was last given, packed into a string per
 * operation word, and answers queries from them. The typed values live beside these strings and
 * are set separately, so code that drops a primitive has to drop its held words too, as
 * clearContent does. Rarely given values sit in a block that is made on the first edit.
 */
#include "platform/engine/model/SubPicture.h"

#include <algorithm>
#include <cstring>

namespace kanvo {

namespace {

// A length below this takes one byte; a longer one is marked by it and follows in full.
constexpr unsigned char longLength = 0xFF;

} // namespace

// Each token becomes a kind byte, a length byte and its text: the word "5j3" takes 1 + 1 + 3 = 5
// bytes. Its place in the statement is not kept.
std::string SubPicture::pack(const std::vector<Token>& args) {
  std::string packed;
  for (const Token& token : args) {
    packed.push_back(static_cast<char>(token.kind));
    const size_t length = token.text.size();
    // A length of exactly 255 must take the long form, since that byte value is the marker.
    if (length < longLength) {
      packed.push_back(static_cast<char>(length));
    } else {
      packed.push_back(static_cast<char>(longLength));
      packed.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    packed.append(token.text);
  }
  return packed;
}

std::vector<Token> SubPicture::unpack(std::string_view packed) {
  std::vector<Token> args;
  for (size_t at = 0; at < packed.size();) {
    Token token;
    token.kind = static_cast<Token::Kind>(packed[at++]);
    // Without the unsigned cast, a length such as 200 would turn negative where char is signed.
    size_t length = static_cast<unsigned char>(packed[at++]);
    if (length == longLength) {
      // Copied bytewise because the length may stand at an unaligned address.
      std::memcpy(&length, packed.data() + at, sizeof length);
      at += sizeof length;
    }
    token.text.assign(packed.substr(at, length));
    at += length;
    args.push_back(std::move(token));
  }
  return args;
}

std::optional<std::vector<Token>> SubPicture::holding(const std::string& word) const {
  for (const Held& entry : held)
    if (entry.word == word) return unpack(entry.packed);
  return std::nullopt;
}

void SubPicture::hold(const std::string& word, std::vector<Token> args) {
  std::string packed = pack(args);
  for (Held& entry : held) {
    if (entry.word != word) continue;
    entry.packed = std::move(packed);
    return;
  }
  held.push_back({word, std::move(packed)});
}

bool SubPicture::holds(const std::string& word) const {
  return std::any_of(held.begin(), held.end(),
                     [&word](const Held& entry) { return entry.word == word; });
}

void SubPicture::holdMore(const std::string& word, const std::vector<Token>& args) {
  // Packed one after another, arguments read back as one list.
  for (Held& entry : held) {
    if (entry.word != word) continue;
    entry.packed += pack(args);
    return;
  }
  held.push_back({word, pack(args)});
}

std::vector<std::string> SubPicture::query(const std::string& word) const {
  if (word == "link") return links.names();
  // An operation held with an empty argument list answers nothing; the defaults below serve only
  // words not held.
  if (const std::optional<std::vector<Token>> args = holding(word)) {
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
  std::erase_if(held, [&](const Held& entry) {
    return std::find(words.begin(), words.end(), entry.word) != words.end();
  });
}

// A reference to the shared defaults does not follow a block made later by editExtras, so ask
// again after an edit.
const SubPicture::Extras& SubPicture::extras() const {
  static const Extras none;
  return rare.block ? *rare.block : none;
}

SubPicture::Extras& SubPicture::editExtras() {
  if (!rare.block) rare.block = std::make_unique<Extras>();
  return *rare.block;
}

void SubPicture::clearContent() {
  links.clear();
  figure.clear();
  circle.reset();
  box.reset();
  text.reset();
  image.reset();
  // Tested directly, as editExtras would allocate a block just to clear it. The block stays, with
  // its skew, window, state and label.
  if (rare.block) {
    rare.block->text2.reset();
    rare.block->image2.reset();
    rare.block->spline.reset();
    rare.block->keys.clear();
    rare.block->menu.clear();
    rare.block->locate.reset();
  }
  forget({"link", "figure", "circle", "box", "text", "text2", "image", "image2", "spline", "key",
          "menu", "locate", "poster", "array", "prism", "pyram", "basket", "keyin"});
}

bool SubPicture::drawsSomething() const {
  const Extras& more = extras();
  return !figure.empty() || circle || box || text || image || more.text2 || more.image2 ||
         more.spline;
}

} // namespace kanvo
