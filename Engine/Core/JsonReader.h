#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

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
        if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
            result.error = NulByte(text, nul);
            return result;
        }
        ErrorRecorder<nlohmann::detail::json_sax_dom_parser<Json>> recorder(result.value, false);
        if (!Json::sax_parse(text, &recorder))
            result.error = recorder.Describe(text);
        return result;
    }

    // Why the text is not JSON, without building its value; empty when it is JSON.
    static std::string Check(std::string_view text)
    {
        if (const auto nul = text.find('\0'); nul != std::string_view::npos)
            return NulByte(text, nul);
        ErrorRecorder<nlohmann::detail::json_sax_acceptor<nlohmann::json>> recorder;
        return nlohmann::json::sax_parse(text, &recorder) ? std::string() : recorder.Describe(text);
    }

private:
    // Goes through the text as Base does, keeping where and why it stopped.
    template <typename Base> struct ErrorRecorder : Base {
        template <typename... Args>
        explicit ErrorRecorder(Args&&... args)
            : Base(std::forward<Args>(args)...)
        {
        }
        template <typename Exception>
        bool parse_error(std::size_t at, const std::string& token, const Exception& exception)
        {
            position = at;
            id = exception.id;
            reason = Reason(exception.what());
            number = token;
            return false;
        }
        std::string Describe(std::string_view text) const
        {
            // Out of range 406: valid JSON, but a number the value type cannot hold.
            if (id == 406)
                return "the number " + number + " at " + Where(text, position) + " is out of range";
            return "not JSON at " + Where(text, position) + ": " + reason;
        }
        std::size_t position = 0;
        int id = 0;
        std::string reason;
        std::string number;
    };

    // JSON text never holds one, and the library's parser ends its text there, ignoring the rest.
    static std::string NulByte(std::string_view text, std::size_t at)
    {
        return "not JSON at " + Where(text, at + 1) + ": a NUL byte";
    }

    // "line 2, column 6" of the last character read, counted as the library does (the end of
    // the text counts as one character).
    static std::string Where(std::string_view text, std::size_t position)
    {
        const std::string_view before = text.substr(0, std::min(position, text.size()));
        const auto lastBreak = before.rfind('\n');
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t column = lastBreak == std::string_view::npos ? position : position - lastBreak - 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 14: syntax error ...;
    // last read: '...'". What was last read is left out: a file given by mistake (a password
    // list) must not be echoed into a message.
    static std::string Reason(const std::string& what)
    {
        const auto column = what.find(", column ");
        const auto detail = column == std::string::npos ? std::string::npos : what.find(": ", column);
        const auto tag = what.find("] ");
        std::string reason = detail != std::string::npos ? what.substr(detail + 2)
            : tag == std::string::npos                   ? what
                                                         : what.substr(tag + 2);
        if (const auto echo = reason.find("; last read: "); echo != std::string::npos)
            reason.erase(echo);
        return reason;
    }
};

} // namespace engine
