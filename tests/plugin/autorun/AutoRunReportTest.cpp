// The automatic run's report against a measurement of the input board made here, apart from
// the plug-in: the board's ratsnest lines as the host holds them before the run, their
// straight lengths, and their crossings counted with an exact segment test under the same
// rules (inclusive ends, the layer rule, no zero-length lines, no pair with equal ends).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "hostapp/design/DesignFile.h"
#include "plugin/frame/Drivers.h"
#include "plugin/frame/Report.h"
#include "plugin/frame/base/Messages.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"
#include "support/TestFiles.h"

namespace tessaro::test {
namespace {

constexpr const char* ReportCaption = "Results From Net/Pin Optimization";
constexpr const char* IterativeCaption = "Confirm Iterative Optimizer?";

struct End {
    long long x, y;
    host::Layer layer;
};
struct Segment {
    End a, b;
};

int Orientation(const End& p, const End& q, const End& r) {
    const __int128 v = static_cast<__int128>(q.x - p.x) * (r.y - p.y) -
                       static_cast<__int128>(q.y - p.y) * (r.x - p.x);
    return (v > 0) - (v < 0);
}

bool SamePlace(const End& p, const End& q) {
    return p.x == q.x && p.y == q.y;
}

bool Within(long long v, long long e1, long long e2) {
    return std::min(e1, e2) <= v && v <= std::max(e1, e2);
}

bool MayShareLayer(const Segment& s, const Segment& t) {
    const auto single = [](const Segment& l) {
        return l.a.layer == l.b.layer && l.a.layer != host::eMultiLayer;
    };
    if (single(s) && single(t)) return s.a.layer == t.a.layer;
    return s.a.layer == t.a.layer || s.a.layer == t.b.layer || s.b.layer == t.a.layer ||
           s.b.layer == t.b.layer;
}

bool Cross(const Segment& s, const Segment& t) {
    if (SamePlace(s.a, s.b) || SamePlace(t.a, t.b)) return false;
    if ((SamePlace(s.a, t.a) && SamePlace(s.b, t.b)) ||
        (SamePlace(s.a, t.b) && SamePlace(s.b, t.a)))
        return false;
    if (!MayShareLayer(s, t)) return false;
    const int o1 = Orientation(s.a, s.b, t.a), o2 = Orientation(s.a, s.b, t.b);
    const int o3 = Orientation(t.a, t.b, s.a), o4 = Orientation(t.a, t.b, s.b);
    if (o1 == 0 && o2 == 0) {  // on one line: crossing when they overlap or touch
        return (Within(t.a.x, s.a.x, s.b.x) || Within(t.b.x, s.a.x, s.b.x) ||
                Within(s.a.x, t.a.x, t.b.x)) &&
               (Within(t.a.y, s.a.y, s.b.y) || Within(t.b.y, s.a.y, s.b.y) ||
                Within(s.a.y, t.a.y, t.b.y));
    }
    return o1 * o2 <= 0 && o3 * o4 <= 0;
}

struct Measure {
    std::string length;  // in the report's unit and format
    std::int32_t crossings = 0;
};

Measure MeasureRatsnest(hostapp::Board& board) {
    std::vector<Segment> lines;
    double length = 0;
    for (hostapp::Connection* c : board.Connections(true)) {
        const Segment s{{c->X1(), c->Y1(), c->FromLayer()}, {c->X2(), c->Y2(), c->ToLayer()}};
        const double dx = static_cast<double>(s.b.x - s.a.x);
        const double dy = static_cast<double>(s.b.y - s.a.y);
        length += std::sqrt(dx * dx + dy * dy);
        lines.push_back(s);
    }
    Measure m;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) m.crossings += Cross(lines[i], lines[j]);
    m.length = FormatNumber(ToReportUnit(length, BoardReportUnit(&board)), 3);
    return m;
}

struct Reported {
    std::string lengthBefore;
    std::int32_t crossingsBefore = -1;
    std::string crossingsText;  // "Cross-Overs ... (Delta=n)"
};

// Runs the automatic optimisation without the iterative optimiser and reads the report.
Reported RunAndReadReport(StandInHost& host) {
    host.person.AllowUnscriptedNotices();
    // Asked only when the fast optimiser settled something.
    host.person.ExpectDialog(IterativeCaption, platform::Button::No);
    EXPECT_TRUE(RunAutoOptimization(host.BoardPath()));
    Reported r;
    for (const auto& i : host.person.History()) {
        if (i.kind != platform::Interaction::Kind::Dialog || i.dialog.caption != ReportCaption)
            continue;
        const std::string& text = i.dialog.text;
        const std::string verdict = R"((?:Reduced|Increased|\(No Change\)))";
        std::smatch m;
        if (std::regex_search(text, m, std::regex("^Length " + verdict + " From ([0-9,.]+) To ")))
            r.lengthBefore = m[1].str();
        if (std::regex_search(
                text, m,
                std::regex("Cross-Overs " + verdict + R"( From (\d+) To \d+ \(Delta=-?\d+\))"))) {
            r.crossingsBefore = std::stoi(m[1].str());
            r.crossingsText = m[0].str();
        }
        EXPECT_FALSE(r.lengthBefore.empty() || r.crossingsText.empty()) << text;
    }
    return r;
}

struct SmallBoard {
    std::vector<int> order;  // FanDesign's order of the far pads
    const char* crossings;   // the report's crossing figures
    friend void PrintTo(const SmallBoard& b, std::ostream* os) {
        *os << "order";
        for (int i : b.order) *os << ' ' << i;
    }
};

class AutoRunReportSmall : public ::testing::TestWithParam<SmallBoard> {};

TEST_P(AutoRunReportSmall, CountsTheUsersConnectionsOnly) {
    StandInHost host(FanDesign(GetParam().order));
    const Measure input = MeasureRatsnest(host.Board());

    const Reported report = RunAndReadReport(host);

    EXPECT_EQ(report.crossingsText, GetParam().crossings);
    EXPECT_EQ(report.crossingsBefore, input.crossings);
    EXPECT_EQ(report.lengthBefore, input.length);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, AutoRunReportSmall,
    ::testing::Values(
        // Two pins whose connections cross once: the run undoes the one crossing.
        SmallBoard{{1, 0}, "Cross-Overs Reduced From 1 To 0 (Delta=1)"},
        // Already the best assignment: nothing to report as reduced.
        SmallBoard{{0, 1}, "Cross-Overs (No Change) From 0 To 0 (Delta=0)"}),
    ByPrinted());

TEST(AutoRunReport, TheExamplesBeforeFiguresAreThoseOfItsInput) {
    StandInHost host(hostapp::design::ReadDesignFile(ExamplePath("demo.json")));
    const Measure input = MeasureRatsnest(host.Board());
    ASSERT_GT(input.crossings, 0);

    const Reported report = RunAndReadReport(host);

    EXPECT_EQ(report.crossingsBefore, input.crossings);
    EXPECT_EQ(report.lengthBefore, input.length);
}

}  // namespace
}  // namespace tessaro::test
