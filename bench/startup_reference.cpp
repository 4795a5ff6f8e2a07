// The reference: a minimal Qt dialog program with an edit, a list and two buttons,
// ending at its first paint.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "bench/FirstPaintExit.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFirstPaintExit();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton("Search"));
    layout->addWidget(new QTableView);
    layout->addWidget(new QPushButton("Close"));
    return dialog.exec();
}
