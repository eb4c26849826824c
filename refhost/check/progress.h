#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "refhost/check/language.h"

namespace mzb::check {

// Where a check tells what it is about to do, so that the check program,
// which gives each check a time limit, can say what a check was doing when
// it did not end. Tells nobody unless given someone to tell.
class Progress {
public:
    Progress() = default;
    Progress(Language language, std::function<void(const std::string&)> tell)
        : language_(language), tell_(std::move(tell)) {}

    Language language() const { return language_; }
    void Doing(const Phrase& phrase, std::initializer_list<std::string> values = {}) const {
        if (tell_) tell_(Say(phrase, language_, values));
    }

private:
    Language language_ = Language::English;
    std::function<void(const std::string&)> tell_;
};

}  // namespace mzb::check
