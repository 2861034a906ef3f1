#include "ui/progress/QtProgressCharts.h"

// The entry of the charts module: the progress screen's charts through Qt Charts.
extern "C" Q_DECL_EXPORT ProgressChartMaker* morselightMakeProgressCharts() {
    return new QtProgressCharts();
}
