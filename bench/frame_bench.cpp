// Cost of one frame of the engine: a scene of 1,000 objects (a tree of panels, labels and
// buttons, as the game's screens are built) with 100 timed tasks running.

#include <benchmark/benchmark.h>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace {

class Ticker : public Engine::Component {
public:
    int ticks = 0;

protected:
    void OnStarted() override { StartTask(Run()); }

private:
    Engine::Task Run()
    {
        // The loop never finishes, so the task stays alive through all measured frames.
        while (true) {
            // At 1/60 s a frame, 0.05 s is about three frames, so most frames find this task still
            // waiting.
            co_await Engine::WaitSeconds{0.05f};
            ++ticks;
        }
    }
};

void BuildScene(Engine::Scene& scene, int objects, int tasks)
{
    int made = 0;
    int tickers = 0;
    for (int p = 0; made < objects; ++p) {
        auto& panel = scene.CreateObject("Panel" + std::to_string(p));
        panel.Layout() = Engine::RectLayout::Stretch();
        panel.AddComponent<Engine::PanelGroup>();
        auto& grid = panel.AddComponent<Engine::GridLayoutGroup>();
        grid.cellSize = {90, 90};
        ++made;
        // A full panel counts as 50 objects, itself and 49 cells, so 1000 objects make 20 panels
        // and 980 cells. The second condition cuts the last panel short when the total is no
        // multiple of 50.
        for (int c = 0; c < 49 && made < objects; ++c, ++made) {
            auto& cell = panel.CreateChild("Cell" + std::to_string(c));
            cell.AddComponent<Engine::Label>().text = "cell";
            cell.AddComponent<Engine::Button>();
            // Tickers go to the earliest cells: 100 of them fill panels 0 and 1 and two cells of
            // panel 2.
            if (tickers < tasks) {
                cell.AddComponent<Ticker>();
                ++tickers;
            }
        }
    }
}

void BM_FrameWithThousandObjectsAndHundredTasks(benchmark::State& state)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    BuildScene(scene, 1000, 100);
    // Runs one frame before timing starts, keeping first-frame work out of the result.
    scene.RunFrame(0);
    for (auto _ : state)
        scene.RunFrame(1.0 / 60);
    state.counters["tasks"] = static_cast<double>(scene.Tasks().Count());
}
BENCHMARK(BM_FrameWithThousandObjectsAndHundredTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
