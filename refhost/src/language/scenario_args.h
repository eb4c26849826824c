#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost/src/language/host_parts.h"
#include "refhost/src/language/scenario_words.h"

namespace mzb::refhost {

// The arguments of one command, read front to back.
class Args {
public:
    Args(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    [[noreturn]] void Fail(const std::string& message) const { throw ScenarioError(line_, message); }

    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token& Peek() const { return tokens_[next_]; }

    const Token& Take(const char* what) {
        if (AtEnd()) Fail(std::string("missing ") + what);
        return tokens_[next_++];
    }
    std::string Word(const char* what) { return Take(what).text; }

    // An optional plain word that must be the given one.
    bool TakeKeyword(std::string_view keyword) {
        if (AtEnd() || Peek().quoted || Peek().text != keyword) return false;
        ++next_;
        return true;
    }
    void Expect(std::string_view keyword) {
        if (!TakeKeyword(keyword)) Fail("expected \"" + std::string(keyword) + "\"");
    }

    long long Integer(const char* what, long long min, long long max) {
        const Token& token = Take(what);
        return ParseInteger(token.text, what, min, max);
    }
    long long ParseInteger(const std::string& text, const char* what, long long min, long long max) const;

    RawExtended Value(const std::string& text) const;

    // One duration word: "250ms", "90s", "5m", "2h", "-1d".
    std::int64_t Duration();
    // One duration word that must be above zero.
    std::int64_t PositiveDuration();
    // Duration words up to the end of the line, added up.
    std::int64_t DurationSum();

    // An "@ID" in front, or empty for the current instance.
    std::string InstancePrefix() {
        if (AtEnd() || Peek().quoted || Peek().text.size() < 2 || Peek().text[0] != '@') return {};
        return tokens_[next_++].text.substr(1);
    }
    std::vector<std::string> InstanceList();

    ArrayKind Array();

    // One of the given words, as what it stands for.
    template <typename T>
    T Choice(std::initializer_list<std::pair<std::string_view, T>> choices) {
        std::string what;
        for (auto choice = choices.begin(); choice != choices.end(); ++choice) {
            if (choice != choices.begin()) what += choice + 1 == choices.end() ? " or " : ", ";
            what += choice->first;
        }
        const std::string word = Word(what.c_str());
        for (const auto& [name, value] : choices) {
            if (word == name) return value;
        }
        Fail("expected " + what + ", found \"" + word + "\"");
    }

    void End() const {
        if (!AtEnd()) Fail("unexpected \"" + tokens_[next_].text + "\"");
    }
    // The end of the arguments, and then what the command does.
    Action Done(Action action) const {
        End();
        return action;
    }

    int line() const { return line_; }

private:
    std::vector<Token> tokens_;
    std::size_t next_ = 1;  // the command itself is token 0
    int line_;
};

}  // namespace mzb::refhost
