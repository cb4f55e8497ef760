// Small text helpers of the command line: UTF-8 checks and quoting values for messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ribnest::cli {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF included), or nothing when the whole text is well formed.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// The number of characters (code points) of well-formed UTF-8 text.
std::size_t CountChars(std::string_view text);

// The value in single quotes for a message, control bytes and bytes of broken UTF-8 as \xHH so
// that a message never carries raw garbage to the terminal.
std::string Quoted(std::string_view value);

}  // namespace ribnest::cli
