/*
 * Reads the campaign run's options, sets up the second game with its sample data in a temporary
 * folder, runs the game headless along the campaign route and judges the outcome. CampaignRun
 * first reads the mission range and the pilots, then starts the game. It builds the route with a
 * closing step that posts a window close, hands the route to the runner with CampaignPilotTick as
 * the per-wait hook, and enters WinMain. Once WinMain returns, it prints the table and every
 * failed check and forms the PASS or FAIL verdict from the exit code, the runner's state, both
 * sets of findings and the number of flights.
 */
#include "tools/game2probe/campaignrun.h"

#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "game2/zvgamehooks.h"
#include "platform/platform.h"
#include "tools/game2probe/campaignroute.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace dmtools {

bool CampaignRunAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--campaign-all") return true;
    return false;
}

bool ReadMissionRange(int argc, char** argv, int& from, int& to)
{
    from = 1;
    to = 16;
    // The loop stops one short of argc so that argv[i + 1] always exists; a flag given last
    // without a value is ignored, and a later repeat of a flag overrides an earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--from") from = std::atoi(argv[i + 1]);
        if (arg == "--to") to = std::atoi(argv[i + 1]);
    }
    // atoi gives 0 for a non-number, which fails here as from < 1; "--from 5 --to 3" fails on from
    // > to, and "--to 20" fails on to > 16.
    if (from < 1 || to > 16 || from > to) {
        std::printf("game2probe: --from and --to take missions from 1 to 16, in order\n");
        return false;
    }
    return true;
}

bool StartSampleGame2()
{
    // Line buffering sends each printed line out at once, even when stdout is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CvSetGame(game2::ZvGameHooks(), CV_VARIANT_GAME2);
    try {
        // Exceptions thrown while building or writing the sample data end the start with false and
        // a printed reason instead of escaping.
        const DataSet data = SampleData(2);
        if (!ProbeEnterTemporaryFolder("game2probe") || !WriteDataSet(".", data)) {
            std::printf("game2probe: cannot write the data set\n");
            return false;
        }
    } catch (const std::exception& refusal) {
        std::printf("game2probe: the sample data was refused: %s\n", refusal.what());
        return false;
    }
    return ProbeStartHeadlessGame("game2probe");
}

int CampaignRun(int argc, char** argv, ProbeRoute& runner)
{
    int from = 1, to = 16;
    if (!ReadMissionRange(argc, argv, from, to)) return 1;
    // Both pilots fly by default; "--pilot aimed" or "--pilot keys" narrows the list to one pilot,
    // the last such option wins, and any other value leaves the list as it is.
    std::vector<CampaignPilot> pilots = {CampaignPilot::Aimed, CampaignPilot::Keys};
    bool autoTarget = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--auto-target") autoTarget = true;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--pilot" && value == "aimed") pilots = {CampaignPilot::Aimed};
        if (arg == "--pilot" && value == "keys") pilots = {CampaignPilot::Keys};
    }
    if (!StartSampleGame2()) return 1;
    std::vector<CampaignFlight> flights;
    std::vector<ProbeStep> route = CampaignRoute(from, to, pilots, &flights, autoTarget);
    // Posting the close after the last flight lets WinMain's message loop end, so the run can go
    // on to print its results.
    route.push_back(ProbeAct(ProbeDo::Call, "the window is asked to close", [] {
        CvPostClose();
        return true;
    }));
    runner.Follow(route);
    runner.EachWait = CampaignPilotTick;
    runner.Start();
    // WinMain runs the game until the window closes; its return value is the exit code the verdict
    // requires to be 0.
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    std::printf("route steps done: %zu of %zu\n", runner.StepsDone(), runner.StepCount());
    std::printf("exit code: %d\n", result);
    std::fputs(CampaignTable(flights).c_str(), stdout);
    for (const std::string& note : runner.Findings.notes) std::printf("check failed: %s\n", note.c_str());
    const std::vector<std::string> findings = CampaignFindings(flights);
    for (const std::string& finding : findings) std::printf("check failed: %s\n", finding.c_str());
    // Example: two pilots over missions 3 to 5 must yield 2 × 3 = 6 flights; fewer means the route
    // stopped early.
    const size_t expected = pilots.size() * static_cast<size_t>(to - from + 1);
    const bool pass = result == 0 && runner.Finished() && runner.Findings.notes.empty() && findings.empty() &&
                      flights.size() == expected;
    std::printf("game2probe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}

}  // namespace dmtools
