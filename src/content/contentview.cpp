// SPDX-License-Identifier: MIT
#include "content/contentview.h"

#include "content/textcontent.h"
#include "content/zxscreen.h"

#include <QCoreApplication>

namespace quillvane::content {
using namespace quillvane::image;

namespace {
constexpr int kScreenAddress = 16384;
}

QList<ContentView> availableViews(const TTRDFile& file, const QByteArray& data)
{
    QList<ContentView> views;
    if (file.Ext == 'B')
        views.append(ContentView::Basic);
    if (file.Length >= screen::Size || data.size() >= screen::Size)
        views.append(ContentView::Screen);
    if (isMostlyText(data))
        views.append(ContentView::Text);
    views.append(ContentView::Hex);
    // Any bytes may be code: what the trace does not reach stays data.
    views.append(ContentView::Asm);
    return views;
}

ContentView bestView(const TTRDFile& file, const QByteArray& data)
{
    if (file.Ext == 'B')
        return ContentView::Basic;
    if (file.Length == screen::Size ||
        (file.Ext == 'C' && file.Start == kScreenAddress && file.Length >= screen::Size))
        return ContentView::Screen;
    if (isMostlyText(data))
        return ContentView::Text;
    return ContentView::Hex;
}

int hexBaseAddress(const TTRDFile& file)
{
    return file.Ext == 'C' ? file.Start : 0;
}

QString contentViewName(ContentView view)
{
    switch (view) {
    case ContentView::Basic: return QCoreApplication::translate("ContentView", "BASIC");
    case ContentView::Screen: return QCoreApplication::translate("ContentView", "Screen");
    case ContentView::Hex: return QCoreApplication::translate("ContentView", "Hex");
    case ContentView::Text: return QCoreApplication::translate("ContentView", "Text");
    case ContentView::Asm: return QCoreApplication::translate("ContentView", "Disassembly");
    }
    return QString();
}

} // namespace quillvane::content
