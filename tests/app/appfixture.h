// SPDX-License-Identifier: MIT
#pragma once
// A main window under test: error boxes are answered by a hook that records
// their texts, and images are built in a temporary folder.

#include "app/findcontrol.h"
#include "app/imagecontrols.h"
#include "app/messagebox.h"
#include "app/udiskmap.h"
#include "imagebuilder.h"
#include "testfiles.h"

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
#include <stdexcept>

#include "quillvane.h"

// A control of a window, by objectName. When there is none the test fails
// and ends there: the exception is caught by GoogleTest and reported, where
// a null pointer would crash the whole test program.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};
template <typename T> T* control(const QWidget& window, const char* name)
{
    T* c = findControl<T>(window, name);
    if (!c) {
        ADD_FAILURE() << "no control named " << name;
        throw MissingControl(name);
    }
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
        // Thumbnails the windows keep for the desktop go to the test's folder.
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    }
    void TearDown() override
    {
        ErrorBox::setHook({});
        if (savedCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", savedCache);
    }

    // Creates the window with these arguments and shows it.
    TfmDiskMap& makeWindow(const QStringList& args = {})
    {
        window = std::make_unique<TfmDiskMap>(args);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    template <typename T = QWidget> T* child(const char* name) { return control<T>(*window, name); }

    QTemporaryDir dir;
    QByteArray savedCache;
    QStringList errors;
    std::unique_ptr<TfmDiskMap> window;
};
