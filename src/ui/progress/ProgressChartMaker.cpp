/*
 * Chooses the chart maker once per run, taking the charts module's if its entry is found and the
 * explaining substitute otherwise.
 */
#include "ui/progress/ProgressChartMaker.h"

#include "platform/ServiceModule.h"
#include "ui/progress/NoProgressCharts.h"

#include <memory>

namespace {

std::unique_ptr<ProgressChartMaker> makeMachineCharts() {
    using Make = ProgressChartMaker* (*)();
    // The cast must match the signature of the module's exported function, whose result the caller
    // owns.
    const auto make = reinterpret_cast<Make>(
        platform::ServiceModule::entry(QStringLiteral("charts"), "morselightMakeProgressCharts"));
    if (!make)
        return std::make_unique<NoProgressCharts>(ProgressScreenData::kNoCharts);
    return std::unique_ptr<ProgressChartMaker>(make());
}

} // namespace

ProgressChartMaker& ProgressChartMaker::current() {
    static const std::unique_ptr<ProgressChartMaker> maker = makeMachineCharts();
    return *maker;
}
