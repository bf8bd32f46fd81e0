// SPDX-License-Identifier: MIT
#pragma once
// A main window under test: error boxes are answered by a hook that records
// their texts, and images are built in a temporary folder.

#include "findcontrol.h"
#include "imagebuilder.h"
#include "imagecontrols.h"
#include "messagebox.h"
#include "testfiles.h"
#include "udiskmap.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A control of a window, by objectName; fails the test when there is none.
template <typename T> T* control(const QWidget& window, const char* name)
{
    T* c = findControl<T>(window, name);
    EXPECT_NE(c, nullptr) << "no control named " << name;
    return c;
}
#include <ostream>

// Readable failure messages for Qt values.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name().toStdString();
}

class AppTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ErrorBox::setHook([this](QWidget*, const QString& text) { errors << text; });
    }
    void TearDown() override { ErrorBox::setHook({}); }

    // Creates the window with these arguments and shows it.
    TfmDiskMap& makeWindow(const QStringList& args = {})
    {
        window = std::make_unique<TfmDiskMap>(args);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    template <typename T = QWidget> T* child(const char* name)
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir dir;
    QStringList errors;
    std::unique_ptr<TfmDiskMap> window;
};
