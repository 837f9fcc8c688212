#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace kelo {

// Parses JSON text into any nlohmann JSON type and says what is wrong in a sentence with the
// line and column, not in the library's exception text.
class JsonReader {
public:
    template <typename Json> struct Result {
        Json value;
        std::string error; // empty when the text was read

        explicit operator bool() const { return error.empty(); }
    };

    template <typename Json> static Result<Json> Parse(std::string_view text)
    {
        Result<Json> result;
        ErrorRecorder<Json> recorder(result.value);
        if (!Json::sax_parse(text, &recorder))
            result.error = Where(text, recorder.position) + ": " + recorder.reason;
        return result;
    }

private:
    // Builds the value as the library's own parser does, keeping where and why it stopped.
    template <typename Json> struct ErrorRecorder : nlohmann::detail::json_sax_dom_parser<Json> {
        explicit ErrorRecorder(Json& value)
            : nlohmann::detail::json_sax_dom_parser<Json>(value, false)
        {
        }
        template <typename Exception>
        bool parse_error(std::size_t at, const std::string& token, const Exception& exception)
        {
            position = at;
            reason = Reason(exception.id, exception.what(), token);
            return false;
        }
        std::size_t position = 0;
        std::string reason;
    };

    // "line 2, column 6" of the last character read, counted as the library does (the end of
    // the text counts as one character).
    static std::string Where(std::string_view text, std::size_t position)
    {
        const std::string_view before = text.substr(0, std::min(position, text.size()));
        const auto lastBreak = before.rfind('\n');
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t column = lastBreak == std::string_view::npos ? position : position - lastBreak - 1;
        return "not JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    static std::string Reason(int id, const std::string& what, const std::string& token)
    {
        // Out of range 406: a number the value type cannot hold.
        if (id == 406)
            return "the number " + token + " is too large";
        // "[json.exception.parse_error.101] parse error at line 1, column 14: syntax error ...".
        const auto column = what.find(", column ");
        const auto detail = column == std::string::npos ? std::string::npos : what.find(": ", column);
        if (detail != std::string::npos)
            return what.substr(detail + 2);
        const auto tag = what.find("] ");
        return tag == std::string::npos ? what : what.substr(tag + 2);
    }
};

} // namespace kelo
