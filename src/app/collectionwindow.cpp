// SPDX-License-Identifier: MIT
#include "app/collectionwindow.h"

#include "app/collectionwall.h"
#include "app/wallmodel.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/visibletext.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quillvane::app {
using namespace quillvane::collection;
using namespace quillvane::image;

namespace {

enum Column { FileColumn, StartColumn, LengthColumn, TitleColumn, ImageColumn, ColumnCount };
// More than a person reads through; a longer list only slows the typing.
// The table's results are items of their own, each sized for its columns,
// so it shows the first few hundred; the wall's cells are drawn only when
// in view, so it shows what a large collection finds.
constexpr int TableLimit = 500;
constexpr int WallLimit = 50000;
// Typing runs the search once the keys pause this long.
constexpr int TypingPauseMs = 150;
constexpr int ResultRole = Qt::UserRole;
// The width of the wall's pictures: half the Spectrum's screen.
constexpr int PictureSize = 128;

// Table or wall, as last chosen in any collection window: the program
// keeps no settings file, so the choice lasts while it runs.
bool wallChosen = false;

bool sameResult(const FoundEntry& a, const FoundEntry& b)
{
    return a.imagePath == b.imagePath && a.innerPath == b.innerPath && a.fileIndex == b.fileIndex &&
           a.fileName == b.fileName;
}

// "/coll/games.zip/elite.trd" for a disk inside an archive.
QString imageText(const FoundEntry& e)
{
    return displayPath(e.innerPath.isEmpty() ? e.imagePath
                                             : e.imagePath + QLatin1Char('/') + e.innerPath);
}

} // namespace

CollectionWindow::CollectionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_path(defaultDatabasePath())
{
    setObjectName(QStringLiteral("collectionWindow"));
    setWindowTitle(tr("Find in collection"));

    m_query = new QLineEdit;
    m_query->setObjectName(QStringLiteral("collectionQuery"));
    m_query->setClearButtonEnabled(true);
    m_query->setPlaceholderText(tr("File name (* and ? allowed), type:C, title:word, hash:SHA-1"));
    m_query->installEventFilter(this);

    m_wallToggle = new QToolButton;
    m_wallToggle->setObjectName(QStringLiteral("collectionWallToggle"));
    m_wallToggle->setText(tr("&Pictures"));
    m_wallToggle->setToolTip(tr("Show the results as a wall of the disks' pictures, "
                                "or again as a table"));
    m_wallToggle->setCheckable(true);
    m_wallToggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_wallToggle, &QToolButton::toggled, this, &CollectionWindow::showWall);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("collectionResults"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({tr("File"), tr("Start"), tr("Length"), tr("Title"), tr("Image")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CollectionWindow::choose);

    m_wallModel = new WallModel(this);
    m_wallModel->setVerdictLookup([this](const FoundEntry& e) { return verdictOf(e); });
    m_wallModel->setPictureProvider(cachedDiskPictures(m_path));
    m_wall = new CollectionWall(m_wallModel, PictureSize);
    m_wall->installEventFilter(this);
    connect(m_wall, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });

    m_views = new QStackedWidget;
    m_views->addWidget(m_list);
    m_views->addWidget(m_wall);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("collectionStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(m_wallToggle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(queryRow);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_status);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(TypingPauseMs);
    connect(m_pause, &QTimer::timeout, this, &CollectionWindow::search);
    connect(m_query, &QLineEdit::textChanged, m_pause, qOverload<>(&QTimer::start));
    resize(760, 480);
    m_wallToggle->setChecked(wallChosen);
}

CollectionWindow::~CollectionWindow() = default;

void CollectionWindow::setDatabasePath(const QString& path)
{
    m_path = path;
    m_collection.close();
    if (!m_picturesSet)
        m_wallModel->setPictureProvider(cachedDiskPictures(m_path));
}

void CollectionWindow::bringUp()
{
    show();
    raise();
    activateWindow();
    m_query->setFocus();
    m_query->selectAll();
    // The command line may have made the index anew since: a fresh look,
    // and another try at the pictures that could not be made.
    m_collection.close();
    m_wallModel->pictures().forgetFailures();
    search();
}

bool CollectionWindow::openDatabase()
{
    if (m_collection.isOpen())
        return true;
    QString error;
    if (m_collection.open(m_path, Collection::Mode::ReadOnly, &error))
        return true;
    showStatus(tr("No collection index could be read at %1: %2\nquillvane-cli index FOLDER "
                  "makes one of the disks in FOLDER.")
                   .arg(m_path, error));
    return false;
}

QString CollectionWindow::queryAsTyped(const QString& text)
{
    if (text.isEmpty() || text.back().isSpace())
        return text;
    const qsizetype at = text.lastIndexOf(QRegularExpression(QStringLiteral("\\s"))) + 1;
    const QString last = text.mid(at);
    const bool plain = !last.contains(QLatin1Char(':')) && !last.contains(QLatin1Char('*')) &&
                       !last.contains(QLatin1Char('?'));
    const bool titleWord = last.startsWith(QLatin1String("title:"), Qt::CaseInsensitive) &&
                           last.size() > 6 && !last.endsWith(QLatin1Char('*'));
    return plain || titleWord ? text + QLatin1Char('*') : text;
}

void CollectionWindow::showWall(bool wall)
{
    wallChosen = wall;
    if (m_wallToggle->isChecked() != wall)
        m_wallToggle->setChecked(wall); // comes back here
    if (wallShown() == wall)
        return;
    const int row = currentRow();
    const bool focused = m_views->currentWidget()->hasFocus();
    m_views->setCurrentWidget(wall ? static_cast<QWidget*>(m_wall) : m_list);
    // Results cut at the other view's limit are found again at this one's.
    if (m_results.size() >= TableLimit)
        search();
    else
        setCurrentRow(row);
    if (wall && currentRow() >= 0)
        m_wall->scrollTo(m_wallModel->index(currentRow()));
    if (focused)
        m_views->currentWidget()->setFocus();
}

bool CollectionWindow::wallShown() const
{
    return m_views->currentWidget() == m_wall;
}

void CollectionWindow::setPictureProvider(PictureProvider provider)
{
    m_picturesSet = true;
    m_wallModel->setPictureProvider(std::move(provider));
}

QString CollectionWindow::entryName(const FoundEntry& e)
{
    QString name = e.fileName.isEmpty() ? tr("(the disk)") : e.fileName;
    return e.deleted ? tr("%1 (deleted)").arg(name) : name;
}

QString CollectionWindow::verdictOf(const FoundEntry& entry) const
{
    const std::optional<ImageRecord> record =
        m_collection.image(entry.imagePath, entry.innerPath, nullptr);
    return record ? record->verdict : QString();
}

int CollectionWindow::currentRow() const
{
    if (wallShown())
        return m_wall->currentIndex().isValid() ? m_wall->currentIndex().row() : -1;
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->data(FileColumn, ResultRole).toInt() : -1;
}

void CollectionWindow::setCurrentRow(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    m_list->setCurrentItem(m_list->topLevelItem(row));
    m_wall->setCurrentIndex(m_wallModel->index(row));
}

void CollectionWindow::search()
{
    m_pause->stop();
    // The result chosen before stays chosen when the new search finds it.
    const int before = currentRow();
    const std::optional<FoundEntry> chosen =
        before >= 0 && before < m_results.size() ? std::optional(m_results[before]) : std::nullopt;
    m_list->clear();
    m_results.clear();
    m_wallModel->setResults(m_results);
    if (!openDatabase())
        return;
    const QString text = m_query->text();
    if (text.trimmed().isEmpty()) {
        showStatus(tr("%n disk image(s) indexed. Type what to look for.", nullptr,
                      int(m_collection.imageCount())));
        return;
    }
    QString error;
    const int limit = wallShown() ? WallLimit : TableLimit;
    m_results = m_collection.find(queryAsTyped(text), limit, &error);
    if (!error.isEmpty()) {
        showStatus(error);
        return;
    }
    QList<QTreeWidgetItem*> items;
    const int tableRows = int(std::min<qsizetype>(m_results.size(), TableLimit));
    items.reserve(tableRows);
    for (int i = 0; i < tableRows; ++i) {
        const FoundEntry& e = m_results[i];
        const bool file = !e.fileName.isEmpty();
        auto* item = new QTreeWidgetItem(
            QStringList{entryName(e), file ? QString::number(e.start) : QString(),
                        file ? QString::number(e.length) : QString(),
                        visibleText(e.title, LineBreaks::Visible), imageText(e)});
        item->setData(FileColumn, ResultRole, i);
        item->setTextAlignment(StartColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(LengthColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(ImageColumn, imageText(e));
        items << item;
    }
    m_list->addTopLevelItems(items);
    for (int c = 0; c < ImageColumn; ++c)
        m_list->resizeColumnToContents(c);
    m_wallModel->setResults(m_results);
    int current = 0;
    if (chosen) {
        const auto same = std::find_if(m_results.cbegin(), m_results.cend(),
                                       [&](const FoundEntry& e) { return sameResult(e, *chosen); });
        if (same != m_results.cend())
            current = int(same - m_results.cbegin());
    }
    setCurrentRow(current);
    if (m_results.isEmpty())
        showStatus(tr("Nothing found."));
    else if (m_results.size() >= limit)
        showStatus(tr("The first %1 results; say more to narrow the search.").arg(limit));
    else
        showStatus(
            tr("%n result(s). Enter or a double click opens one.", nullptr, int(m_results.size())));
}

void CollectionWindow::choose(QTreeWidgetItem* item)
{
    if (item)
        chooseRow(item->data(FileColumn, ResultRole).toInt());
}

void CollectionWindow::chooseRow(int row)
{
    if (row >= 0 && row < m_results.size())
        emit entryChosen(m_results[row]);
}

void CollectionWindow::showStatus(const QString& text)
{
    m_status->setText(text);
}

bool CollectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_query && enter) {
        if (m_pause->isActive())
            search(); // what was typed last, not the results before it
        chooseRow(currentRow());
        return true;
    }
    if (watched == m_query && key == Qt::Key_Down && !m_results.isEmpty()) {
        m_views->currentWidget()->setFocus();
        return true;
    }
    if ((watched == m_list || watched == m_wall) && enter) {
        chooseRow(currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CollectionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillvane::app
