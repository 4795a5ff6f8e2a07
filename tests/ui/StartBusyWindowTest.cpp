// While Wine makes the installation at start, a window says why the start waits; it goes
// when the program's first window shows.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "TestDialog.h"
#include "platform/ui/private/InstallationStart.h"
#include "tests/os/StandInWine.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Returns the first visible top-level widget whose object name is the busy window's, or null if no
// such window is shown.
QWidget* ShownBusyWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == busy_window::kObjectName && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// HOME points at a temporary folder and WINEPREFIX is given nullptr, so the installation is
// expected at HOME/.wine.
class StartBusyWindowTest : public GuiTest
{
protected:
    std::filesystem::path WinePrefix() const { return m_home.Path() / ".wine"; }

    TemporaryFolder m_home;
    ScopedEnvironment m_homeVariable{"HOME", m_home.Path().c_str()};
    ScopedEnvironment m_winePrefix{"WINEPREFIX", nullptr};
};

TEST_F(StartBusyWindowTest, ShowsWhileWineMakesTheInstallationAndGoesWhenTheFirstWindowShows)
{
    // wineboot holds the making open until the test writes a line to the gate.
    TemporaryFolder gate;
    const auto release = gate.Path() / "release";
    // The named pipe holds the wineboot script's read until a line is written to it, which keeps
    // the installation unmade while the window is checked.
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    StandInWine wine("read line < '" + release.string() + "'\n" + stand_in::kWholePrefix);

    bool seen = false;
    // The timer fires from the event loop that runs while MakeInstallationAtStart waits. The
    // checks run there, and the gate must be released, or wineboot never finishes.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return ShownBusyWindow() != nullptr; }));
        QWidget* busy = ShownBusyWindow();
        seen = true;
        EXPECT_EQ(busy->windowTitle(), "Quenmar");
        bool namesFolder = false;
        for (const QLabel* label : busy->findChildren<QLabel*>()) {
            namesFolder = namesFolder ||
                          label->text().contains(QString::fromStdString(WinePrefix().string()));
        }
        EXPECT_TRUE(namesFolder) << "the text says where the installation goes";
        const auto* bar = busy->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0) << "a busy bar: no end known";
        EXPECT_FALSE(std::filesystem::exists(WinePrefix())) << "shown while Wine makes it";
        busy->close();
        // Closing is refused: the window stays visible.
        EXPECT_TRUE(busy->isVisible()) << "closing it would not make the wait shorter";

        const int releaseGate = open(release.c_str(), O_WRONLY);  // once wineboot waits
        ASSERT_GE(releaseGate, 0);
        EXPECT_EQ(write(releaseGate, "go\n", 3), 3);
        close(releaseGate);
    });
    // It returns the busy window, still shown after the installation is made.
    const auto busy = MakeInstallationAtStart();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(std::filesystem::exists(WinePrefix() / "system.reg"));
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible()) << "until the first window shows";

    // When the first dialog shows, the busy window is gone. Escape ends that dialog so RunModal
    // returns.
    TestDialog first(IDD_PROBE_FORM);
    RunModal(first, [&] {
        EXPECT_FALSE(busy->isVisible());
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(wine.WinebootRuns(), 1);
}

// With the prefix folder already present, no window is shown and wineboot never runs.
TEST_F(StartBusyWindowTest, AnInstallationThereAlreadyShowsNone)
{
    std::filesystem::create_directory(WinePrefix());
    StandInWine wine(stand_in::kWholePrefix);
    EXPECT_EQ(MakeInstallationAtStart(), nullptr);
    EXPECT_EQ(wine.WinebootRuns(), 0);
}

}  // namespace
