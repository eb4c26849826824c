#include "refhost/src/reporting/report.h"

#include "base/component_facts.h"
#include "hostmodel/host_memory.h"

namespace mzb::refhost {

namespace {

// The columns of a row: the two number outputs, then the text outputs.
const std::size_t kLineCountWidth = facts::kLineCount.name.size();
const std::size_t kReadyWidth = facts::kReady.name.size();

std::string TextOutputName(int index) { return hostmodel::OutputPinName(facts::kFirstTextOutput + index); }

std::string TableColumns() {
    std::string columns = std::string(facts::kLineCount.name) + "  " + std::string(facts::kReady.name) + "  ";
    for (int i = 0; i < facts::kTextOutputCount; ++i) columns += (i > 0 ? " | " : "") + TextOutputName(i);
    return columns;
}

// CSV column names are plain words: the text outputs without their '$'.
std::string CsvColumns() {
    std::string columns = std::string(facts::kLineCount.name) + "," + std::string(facts::kReady.name);
    for (int i = 0; i < facts::kTextOutputCount; ++i) columns += "," + TextOutputName(i).substr(1);
    return columns;
}

const char* NoticeName(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Error: return "error";
    case NoticeKind::Exception: return "exception";
    case NoticeKind::Contract: return "contract";
    case NoticeKind::Host: return "host";
    case NoticeKind::Scenario: return "scenario";
    }
    return "?";
}

std::string Padded(std::string_view text, std::size_t width, bool right) {
    std::string out;
    if (right && text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
    if (!right && text.size() < width) out.append(width - text.size(), ' ');
    return out;
}

class Output {
public:
    explicit Output(std::FILE* out) : out_(out) {}
    void Line(std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }

private:
    std::FILE* out_;
};

class TableReport final : public Report {
public:
    TableReport(std::FILE* out, const TextStyle& style) : out_(out), style_(style) {}

    void Command(std::string_view raw) override { out_.Line("> " + style_.Source(raw)); }
    void Info(std::string_view text) override { out_.Line(text); }

    void BeginRows(std::size_t idWidth) override {
        idWidth_ = idWidth < 4 ? 4 : idWidth;
        out_.Line(Padded("step", 6, true) + "  " + Padded("inst", idWidth_, false) + "  " + TableColumns());
    }

    void Row(const StepRow& row) override {
        std::string line = Padded(row.step, 6, true) + "  " + Padded(row.instance, idWidth_, false) + "  " +
                           Padded(row.lineCount, kLineCountWidth, true) + "  " + Padded(row.ready, kReadyWidth, true) +
                           "  ";
        for (std::size_t i = 0; i < row.texts.size(); ++i) {
            if (i > 0) line += " | ";
            line += row.texts[i] ? style_.Quoted(*row.texts[i]) : "null";
        }
        out_.Line(line);
    }

    void Notice(NoticeKind kind, std::string_view, std::string_view, std::string_view text) override {
        const std::string shown = kind == NoticeKind::Error ? style_.Quoted(text) : std::string(text);
        out_.Line("  ! " + std::string(NoticeName(kind)) + ": " + shown);
    }

private:
    Output out_;
    const TextStyle& style_;
    std::size_t idWidth_ = 4;
};

std::string CsvField(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// One record per output line: kind, step, instance, the number outputs, the
// text outputs, text.
class CsvReport final : public Report {
public:
    CsvReport(std::FILE* out, const TextStyle& style, bool callTimes)
        : out_(out), style_(style), callTimes_(callTimes) {
        out_.Line("kind,step,instance," + CsvColumns() + ",text");
    }

    void Command(std::string_view raw) override { Record("command", "", "", style_.Source(raw)); }
    void Info(std::string_view text) override { Record("info", "", "", text); }
    void BeginRows(std::size_t) override {}

    void Row(const StepRow& row) override {
        std::string line = "row," + CsvField(row.step) + "," + CsvField(row.instance) + "," + CsvField(row.lineCount) +
                           "," + CsvField(row.ready);
        for (const auto& text : row.texts) line += "," + (text ? CsvField(style_.Plain(*text)) : std::string("null"));
        std::string times;
        if (callTimes_) times = std::to_string(row.began) + " " + std::to_string(row.ended);
        if (callTimes_ && row.change) times += " " + std::string(kChangeMark);
        out_.Line(line + "," + times);
    }

    void Notice(NoticeKind kind, std::string_view step, std::string_view instance, std::string_view text) override {
        Record(NoticeName(kind), step, instance, kind == NoticeKind::Error ? style_.Plain(text) : std::string(text));
    }

private:
    void Record(std::string_view kind, std::string_view step, std::string_view instance, std::string_view text) {
        // The output columns of a record that is no row stay empty.
        const std::string noOutputs(facts::kNumberOutputs.size() + facts::kTextOutputCount + 1, ',');
        out_.Line(std::string(kind) + "," + CsvField(step) + "," + CsvField(instance) + noOutputs + CsvField(text));
    }

    Output out_;
    const TextStyle& style_;
    bool callTimes_;
};

}  // namespace

std::unique_ptr<Report> MakeTableReport(std::FILE* out, const TextStyle& style) {
    return std::make_unique<TableReport>(out, style);
}

std::unique_ptr<Report> MakeCsvReport(std::FILE* out, const TextStyle& style, bool callTimes) {
    return std::make_unique<CsvReport>(out, style, callTimes);
}

std::vector<std::string> CsvFields(std::string_view record) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted && c == '"' && i + 1 < record.size() && record[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace mzb::refhost
