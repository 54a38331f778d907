// The open surveys of a flattened Therion text and the full names of its stations.
#include "therion/survey_path.h"

#include "therion/therion_syntax.h"

namespace {

// Therion's survey names: letters, digits, "_", "-" and "/", not starting with "-".
bool surveyName(const std::string& name) {
    if (name.empty() || name[0] == '-') return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '/') return false;
    }
    return true;
}

}  // namespace

SurveyPath::SurveyPath(std::set<std::string> namespaceOff) : off_(std::move(namespaceOff)) {}

SurveyPath::Event SurveyPath::follow(const char* line) { return follow(therionWords(line)); }

SurveyPath::Event SurveyPath::follow(const std::vector<std::string>& words) {
    // Therion's commands and options are lower-case whole words: "Survey" or "CENTRELINE" is
    // none (inside a centreline a station, elsewhere a line Therion refuses).
    if (comment_) {
        if (!words.empty() && words[0] == "endcomment") comment_ = false;
        return Event::Comment;
    }
    if (words.empty()) return Event::None;
    const std::string& first = words[0];
    if (centreline_) {
        // Inside a centreline every other line is a command of it or a shot, whatever its first
        // word: a station may be called "survey" or "centreline".
        if (first != "endcentreline" && first != "endcenterline") return Event::None;
        centreline_ = false;
        return Event::CentrelineEnded;
    }
    if (first == "centreline" || first == "centerline") {
        centreline_ = true;
        return Event::CentrelineStarted;
    }
    if (first == "comment") {
        comment_ = true;
        return Event::Comment;
    }
    if (first == "survey" && words.size() > 1) {
        open_.push_back(words[1]);
        rebuild();
        for (size_t i = 2; i + 1 < words.size(); ++i) {
            if (words[i] == "-namespace" && words[i + 1] == "off") off_.insert(path_);
        }
        if (refused() || (surveyName(words[1]) && declared_.insert(path_).second)) {
            return Event::SurveyOpened;
        }
        refusedDepth_ = open_.size();
        return Event::SurveyRefused;
    }
    if (first == "endsurvey" && !open_.empty()) {
        if (open_.size() == refusedDepth_) refusedDepth_ = 0;
        open_.pop_back();
        rebuild();
        return Event::SurveyClosed;
    }
    return Event::None;
}

std::string SurveyPath::complete(const std::string& name) const {
    const size_t at = name.find('@');
    std::string survey = at == std::string::npos ? "" : name.substr(at + 1);
    if (!path_.empty()) survey += (survey.empty() ? "" : ".") + path_;
    while (!survey.empty() && off_.count(survey) != 0) {
        const size_t dot = survey.find('.');
        survey = dot == std::string::npos ? "" : survey.substr(dot + 1);
    }
    const std::string station = name.substr(0, at);
    return survey.empty() ? station : station + "@" + survey;
}

void SurveyPath::rebuild() {
    path_.clear();
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (!path_.empty()) path_ += '.';
        path_ += *it;
    }
}

std::set<std::string> namespaceOffSurveys(FILE* work) {
    SurveyPath path;
    std::string line;
    std::rewind(work);
    while (readWorkLine(work, line)) path.follow(therionWords(line));
    std::rewind(work);
    return path.namespaceOff();
}
