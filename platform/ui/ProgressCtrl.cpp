#include "platform/ui/ProgressCtrl.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/ui/UiThread.h"

namespace {

QProgressBar* BarOf(const CProgressCtrl& progress)
{
    return qobject_cast<QProgressBar*>(progress.Widget());
}

}  // namespace

void CProgressCtrl::SetRange32(int lower, int upper)
{
    OnUiThread(Widget(), [&] {
        if (QProgressBar* bar = BarOf(*this)) {
            bar->setRange(lower, upper);
        }
    });
}

int CProgressCtrl::SetPos(int pos)
{
    return OnUiThread(Widget(), [&] {
        QProgressBar* bar = BarOf(*this);
        if (!bar) {
            return 0;
        }
        const int previous = GetPos();
        // The bar holds to its range, as the control does.
        bar->setValue(std::clamp(pos, bar->minimum(), std::max(bar->minimum(), bar->maximum())));
        return previous;
    });
}

int CProgressCtrl::GetPos() const
{
    return OnUiThread(Widget(), [&] {
        QProgressBar* bar = BarOf(*this);
        if (!bar) {
            return 0;
        }
        return std::max(bar->value(), bar->minimum());
    });
}
