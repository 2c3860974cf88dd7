/*
 * Reads the page's JSON requests and writes the JSON replies by hand, without a JSON library.
 * parse_bridge_message moves a Reader once from left to right over the message, keeps the fields
 * it knows and has the Reader skip the others. The Reader's one shared state is its position,
 * which a failed read does not restore, so a failure ends the whole parse. bridge_reply_json goes
 * the other way and passes its texts through json_string, so that they cannot break out of their
 * quotes.
 */
#include "shell/bridge_message.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvantis::shell {

namespace {

// A strict reader of the one flat object the page sends: strings, numbers, true,
// false and null as values; nested objects and arrays are skipped whole.
class Reader {
 public:
  // Only a view is held, so the text must outlive the Reader.
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() {
    skip_space();
    return pos_ == text_.size();
  }

  // Leading whitespace is consumed even when the character does not match; the character itself
  // only on a match.
  bool take(char c) {
    skip_space();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // The end of the text reads as a NUL, which starts no value, so skip_value falls through to
  // number() and fails there.
  char peek() {
    skip_space();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Without the cast, bytes of 0x80 and up would be negative where char is signed, and UTF-8
      // text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return std::nullopt;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          auto unit = hex4();
          if (!unit) return std::nullopt;
          unsigned long code = *unit;
          // A low surrogate is valid only straight after a high one, which the next branch
          // consumes together with it.
          if (code >= 0xdc00 && code <= 0xdfff) return std::nullopt;
          if (code >= 0xd800 && code <= 0xdbff) {
            if (pos_ + 1 >= text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') return std::nullopt;
            pos_ += 2;
            const auto low = hex4();
            if (!low || *low < 0xdc00 || *low > 0xdfff) return std::nullopt;
            code = 0x10000 + ((code - 0xd800) << 10) + (*low - 0xdc00);
          }
          append_utf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<double> number() {
    skip_space();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    // strtod needs a terminated string, which a view into the message is not.
    const std::string digits(text_.substr(start, pos_ - start));
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // The whole run must be one number: "1-2" stops strtod at the minus and is refused, as is
    // "1e999", which overflows to infinity.
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  }

  bool word(std::string_view w) {
    skip_space();
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }

  // Any value, read and dropped; false when it is not well formed.
  bool skip_value(int depth = 0) {
    // Bounds the recursion, so that a message of nothing but opening brackets cannot exhaust the
    // stack.
    if (depth > 32) return false;
    switch (peek()) {
      case '"':
        return string().has_value();
      case '{':
      case '[': {
        const char close = peek() == '{' ? '}' : ']';
        const bool object = close == '}';
        take(peek());
        // Empty containers end here, because the loop demands a value after each comma; "[1,]"
        // therefore fails.
        if (take(close)) return true;
        do {
          if (object && (!string() || !take(':'))) return false;
          if (!skip_value(depth + 1)) return false;
        } while (take(','));
        return take(close);
      }
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number().has_value();
    }
  }

 private:
  void skip_space() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  std::optional<unsigned long> hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    unsigned long value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned long>(digit);
    }
    return value;
  }

  // Surrogates never get here, as string() has joined or refused them. 0xe9 becomes the bytes c3
  // a9.
  static void append_utf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    }
  }

  std::string_view text_;
  // Never exceeds the text's size, which keeps the substr calls from throwing.
  std::size_t pos_ = 0;
};

}  // namespace

std::string json_string(std::string_view text) {
  std::string out;
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::optional<BridgeMessage> parse_bridge_message(std::string_view json) {
  if (json.size() > kMaxBridgeMessageBytes) return std::nullopt;
  Reader in(json);
  if (!in.take('{')) return std::nullopt;
  BridgeMessage message;
  bool has_id = false;
  if (!in.take('}')) {
    do {
      const auto name = in.string();
      if (!name || !in.take(':')) return std::nullopt;
      const char next = in.peek();
      // An id of another type goes to skip_value and leaves has_id unset. When a field is
      // repeated, the last usable one wins.
      if (*name == "corvantisSessionRequest" && (next == '-' || (next >= '0' && next <= '9'))) {
        const auto id = in.number();
        if (!id) return std::nullopt;
        message.id = *id;
        has_id = true;
        // In a do-while loop, continue jumps to the condition, so the comma is still consumed.
        continue;
      }
      if (next == '"' && (*name == "op" || *name == "key" || *name == "value")) {
        auto text = in.string();
        if (!text) return std::nullopt;
        if (*name == "op") message.request.op = std::move(*text);
        if (*name == "key") message.request.key = std::move(*text);
        if (*name == "value") message.request.value = std::move(*text);
        continue;
      }
      if (!in.skip_value()) return std::nullopt;
    } while (in.take(','));
    if (!in.take('}')) return std::nullopt;
  }
  // Anything but whitespace after the closing brace refuses the message.
  if (!in.at_end() || !has_id) return std::nullopt;
  return message;
}

std::string bridge_reply_json(double id, const StoreResult& result) {
  char number[32];
  // Below 2^53 whole numbers are exact in a double and are written plainly, 7 as "7"; for the
  // rest, 17 significant digits are enough to read the same double back.
  if (std::floor(id) == id && std::fabs(id) < 9007199254740992.0) {
    std::snprintf(number, sizeof number, "%.0f", id);
  } else {
    std::snprintf(number, sizeof number, "%.17g", id);
  }
  std::string out = "{\"corvantisSessionReply\":";
  out += number;
  out += result.ok ? ",\"ok\":true" : ",\"ok\":false";
  out += ",\"value\":";
  if (result.value) {
    out += json_string(*result.value);
  } else {
    out += "null";
  }
  out += ",\"reason\":";
  out += json_string(result.reason);
  out += '}';
  return out;
}

}  // namespace corvantis::shell
