/*
 * Turns a Form, the model of a window, into Qt widgets and keeps the two in step. Model changes go
 * through push(), which writes one property into its widget; user edits come back through the
 * connections of connectUserEdits() and through the event filter. Widgets are made page by page:
 * buildWidgets() makes those whose parent is ready, and buildPage() releases the children of a tab
 * sheet. Pictures not yet in the cache and lines added to a memo are only noted at the change and
 * shown by a later call from the event loop. Geometry is unscaled in the model and scaled on its
 * way to the widgets.
 */
#include "gui/FormView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QGuiApplication>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTimer>
#include <qcustomplot.h>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/Numbers.h"
#include "core/Controls.h"
#include "gui/ChartPlot.h"
#include "gui/HelpBrowser.h"
#include "gui/LayoutOrder.h"

namespace treberon::gui {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Texts of the model use CR LF or CR between lines.
QString multiline(const std::string& s) {
  QString t = qs(s);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// Colours are held as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0. Bits above the
// lowest 24 are dropped.
QColor rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The picker's text as the engine holds it.
QString pickerFormat(PickerKind kind) {
  switch (kind) {
    case PickerKind::Date: return QStringLiteral("dd.MM.yyyy");
    case PickerKind::Time: return QStringLiteral("HH:mm:ss");
  }
  return {};
}

// A page's direct parent is the stack inside the QTabWidget, not the QTabWidget itself, so the
// search climbs until it meets one. Null for a page under no tab widget.
QTabWidget* tabWidgetOf(QWidget* page) {
  for (QWidget* w = page ? page->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
  }
  return nullptr;
}

}  // namespace

// The form is held by reference and must outlive the view. The view becomes an observer only after
// build(), so a change is not reported into a half-made window; what the form held before that is
// read from it while building.
FormView::FormView(Form& form, std::string programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(form),
      programDir_(std::move(programDir)) {
  setObjectName(qs(form.name()));
  // The controls lie on a page that scrolls when the scaled window is
  // larger than the desktop has room for.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrollArea"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area must not take the keyboard focus, or it would be a stop of the Tab key between
  // the controls.
  scroll_->setFocusPolicy(Qt::NoFocus);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("content"));
  scroll_->setWidget(content_);
  // Enter = OK and Escape = Abbrechen come through keyPressEvent; F1
  // shows the help page wherever the focus is.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &FormView::showHelp);
  build();
  form_.addObserver(this);
  refreshTitle();
  // The setup file may have chosen the window colour before the window existed.
  formChanged(form_, FormProperty::Color);
  move(form_.left(), form_.top());
}

FormView::~FormView() { form_.removeObserver(this); }

// Builds the pages around the control first if they are still missing, so a call may create many
// widgets; isBuilt() only looks. Null for an unknown name.
QWidget* FormView::widgetFor(const std::string& controlName) {
  Control* c = form_.find(controlName);
  if (c == nullptr) return nullptr;
  buildPagesOf(*c);
  return builtWidget(*c);
}

bool FormView::isBuilt(const std::string& controlName) const {
  const Control* c = form_.find(controlName);
  return c != nullptr && builtWidget(*c) != nullptr;
}

// Null both for a control with no widget yet and for an entry whose pointer has become null, so
// callers need one test for the two.
QWidget* FormView::builtWidget(const Control& control) const {
  const auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

// Runs `ready` at once if the widget exists; otherwise the call is kept until buildWidgets() makes
// the widget. It does not build the page itself, and an unknown name drops the call.
void FormView::whenBuilt(const std::string& controlName, std::function<void(QWidget&)> ready) {
  const Control* c = form_.find(controlName);
  if (c == nullptr) return;
  if (QWidget* w = builtWidget(*c)) {
    ready(*w);
    return;
  }
  waitingCalls_.push_back({c, std::move(ready)});
}

// Rounds the product to whole pixels: 20 at scale 1.25 gives 25. Lengths and positions are rounded
// one by one.
int FormView::scaled(int value) const {
  return static_cast<int>(numbers::roundHalfEven(static_cast<Real>(value) * form_.scale()));
}

// The parent's widget must exist already, as canBuild() checks; at() throws for a parent never
// built.
QWidget* FormView::parentWidgetFor(const Control& control) {
  if (control.parentName().empty()) return content_;
  Control* parent = form_.find(control.parentName());
  return widgets_.at(parent).data();
}

void FormView::build() {
  // Controls declared invisible are noted as overlays: push() raises them above their neighbours
  // when they are shown. The declaration decides, not the state at this moment.
  for (const ControlDecl& decl : form_.declaration().controls) {
    if (!decl.visible) overlays_.insert(form_.find(decl.name));
  }
  // The window font comes before the widgets, because applyFont() starts from it for each control.
  applyWindowFont();
  // The current page of each page control, and of those on it, is built
  // now; the others when they are first shown.
  buildWidgets();
  fitToScreen();
}

// A control needs its parent's widget and, if the parent is a tab sheet, that sheet released by
// buildPage(). The sheet itself needs only its page control, so all tabs are there while their
// contents wait. Controls deeper on a waiting page fail because their own parent has no widget.
bool FormView::canBuild(const Control& control) const {
  if (control.parentName().empty()) return true;
  const Control* parent = form_.find(control.parentName());
  if (parent == nullptr || builtWidget(*parent) == nullptr) return false;
  return parent->kind() != ControlKind::TabSheet || builtPages_.count(parent) != 0;
}

// Makes each control that can be built and has no widget yet, in one pass over the form. It may be
// entered again while it runs: pushing a page control's state builds its current page. The inner
// call finds the outer call's widgets in widgets_ and leaves them alone.
void FormView::buildWidgets() {
  std::vector<Control*> made;
  // A parent comes before its children in the declaration.
  for (const auto& owned : form_.controls()) {
    Control& control = *owned;
    if (widgets_.count(&control) != 0 || !canBuild(control)) continue;
    QWidget* parent = parentWidgetFor(control);
    QWidget* widget = nullptr;
    if (control.kind() == ControlKind::TabSheet) {
      auto* tabs = qobject_cast<QTabWidget*>(parent);
      widget = new QWidget;
      // Adding the first tab emits currentChanged. The sheet is entered in controlsByWidget_ only
      // after this, so the handler finds no control for it and does not change the model's active
      // page.
      tabs->addTab(widget, qs(control.caption()));
    } else {
      widget = createWidget(control, parent);
    }
    widget->setObjectName(qs(control.name()));
    widgets_[&control] = widget;
    controlsByWidget_[widget] = &control;
    widget->installEventFilter(this);
    connectUserEdits(control, widget);
    made.push_back(&control);
  }
  if (made.empty()) return;
  // A page control's current page is built while its state is pushed.
  for (Control* control : made) pushAll(*control);
  // State first, size second: an image queued while its state was pushed is decoded later, at the
  // size set here.
  for (Control* control : made) applyScale(*control);
  applyTabOrder();
  std::vector<WaitingCall> due;
  // The due calls leave the list before one of them runs, since a ready function may ask for other
  // widgets and so change waitingCalls_ or enter buildWidgets() again.
  std::erase_if(waitingCalls_, [&](WaitingCall& call) {
    if (builtWidget(*call.control) == nullptr) return false;
    due.push_back(std::move(call));
    return true;
  });
  for (WaitingCall& call : due) {
    if (QWidget* w = builtWidget(*call.control)) call.ready(*w);
  }
}

// The sheet is entered in builtPages_ before buildWidgets() runs, because canBuild() looks there.
// A second call for the same sheet ends at the insert, which also stops calls that come back here
// during the build.
void FormView::buildPage(Control& sheet) {
  if (sheet.kind() != ControlKind::TabSheet || builtWidget(sheet) == nullptr) return;
  if (!builtPages_.insert(&sheet).second) return;
  buildWidgets();
}

// The climb collects sheets from the inside out, but they must be built from the outside in, as a
// sheet has no widget before the page around it is built. For a control on sheet B, itself within
// sheet A, the list is B, A and the order of building A, B. The control itself is not among them,
// even if it is a sheet.
void FormView::buildPagesOf(const Control& control) {
  std::vector<Control*> sheets;
  for (Control* c = form_.find(control.parentName()); c != nullptr; c = form_.find(c->parentName())) {
    if (c->kind() == ControlKind::TabSheet) sheets.push_back(c);
  }
  for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) buildPage(**sheet);
}

// Links the built widgets in the order layoutOrder() gives, each to the one before. It runs after
// each build, since widgets made later would otherwise stand at the end of Qt's chain. Widgets
// that Tab does not stop at are passed over, so the chain is not broken at them.
void FormView::applyTabOrder() {
  QWidget* previous = nullptr;
  for (Control* control : layoutOrder(form_)) {
    QWidget* w = builtWidget(*control);
    if (w == nullptr || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// Makes the bare widget with the settings that are given once. Text, range, colour and the like
// follow in pushAll(), size and font in applyScale(). Labels, panels and images all become a
// QLabel, so the widget's class alone does not tell them apart.
QWidget* FormView::createWidget(Control& control, QWidget* parent) {
  switch (control.kind()) {
    case ControlKind::Label: return new QLabel(parent);
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      if (static_cast<Edit&>(control).masked()) edit->setEchoMode(QLineEdit::Password);
      return edit;
    }
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setReadOnly(true);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // No undo history of the lines added: it would grow with every line
      // of a day-long trace.
      memo->setUndoRedoEnabled(false);
      return memo;
    }
    case ControlKind::Button:
    case ControlKind::BitBtn: return new QPushButton(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(static_cast<ComboBox&>(control).editableList());
      return combo;
    }
    case ControlKind::Panel: {
      auto* panel = new QLabel(parent);
      panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
      panel->setAlignment(Qt::AlignCenter);
      return panel;
    }
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::Image: {
      auto* image = new QLabel(parent);
      image->setScaledContents(true);
      return image;
    }
    case ControlKind::Gauge: {
      auto* gauge = new QProgressBar(parent);
      gauge->setTextVisible(true);
      return gauge;
    }
    case ControlKind::TrackBar: {
      const Rect& g = control.geometry();
      auto* slider = new QSlider(g.height > g.width ? Qt::Vertical : Qt::Horizontal, parent);
      // Position 0 stands at the top, as on the thermometer scale.
      slider->setInvertedAppearance(g.height > g.width);
      // The keys and the wheel are turned along with the scale; otherwise the Up key would move
      // the handle down.
      slider->setInvertedControls(g.height > g.width);
      return slider;
    }
    case ControlKind::UpDown: {
      auto* spin = new QSpinBox(parent);
      spin->setWrapping(false);
      return spin;
    }
    case ControlKind::PageControl: return new QTabWidget(parent);
    case ControlKind::TabSheet: return new QWidget(parent);
    case ControlKind::StringGrid: {
      auto* grid = new QTableWidget(parent);
      grid->horizontalHeader()->setVisible(false);
      grid->verticalHeader()->setVisible(false);
      grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
      return grid;
    }
    case ControlKind::Chart: return createChartPlot(static_cast<Chart&>(control), parent);
    case ControlKind::Browser: return new QTextBrowser(parent);
    case ControlKind::DateTimePicker: {
      const PickerKind kind = static_cast<DateTimePicker&>(control).picker();
      QDateTimeEdit* picker = nullptr;
      switch (kind) {
        case PickerKind::Date: {
          auto* date = new QDateEdit(parent);
          date->setCalendarPopup(true);
          picker = date;
          break;
        }
        case PickerKind::Time: picker = new QTimeEdit(parent); break;
      }
      // The picker shows the same format that push() reads and connectUserEdits() writes, so the
      // text makes the round trip unchanged.
      picker->setDisplayFormat(pickerFormat(kind));
      return picker;
    }
  }
  return new QWidget(parent);
}

// Carries the user's input into the model. textEdited, activated and the two clicked signals stay
// silent when the program sets a text, index or check mark. dateTimeChanged, valueChanged and
// currentChanged fire then too, and the signal blocker in push() keeps them from echoing a model
// change back.
void FormView::connectUserEdits(Control& control, QWidget* widget) {
  Control* c = &control;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    connect(edit, &QLineEdit::textEdited, this, [c](const QString& t) { c->setText(t.toStdString()); });
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(widget)) {
    const QString format = pickerFormat(static_cast<DateTimePicker&>(control).picker());
    connect(picker, &QDateTimeEdit::dateTimeChanged, this,
            [c, format](const QDateTime& t) { c->setText(t.toString(format).toStdString()); });
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    connect(button, &QPushButton::clicked, this, [c] { c->click(); });
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    connect(box, &QCheckBox::clicked, this, [c](bool on) { static_cast<CheckBox*>(c)->setChecked(on); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::activated, this, [c](int index) { static_cast<ComboBox*>(c)->select(index); });
    if (combo->lineEdit() != nullptr) {
      // The line edit is an object of its own, which a blocker on the combo box does not silence;
      // textEdited is emitted only for typing, so setting the text in push() does not come back
      // here.
      connect(combo->lineEdit(), &QLineEdit::textEdited, this, [c](const QString& t) {
        auto* model = static_cast<ComboBox*>(c);
        model->setText(t.toStdString());
        // The text goes into the model before the handler is called, so the handler can read what
        // was typed.
        if (model->onChange) model->onChange();
      });
    }
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    connect(slider, &QSlider::valueChanged, this, [c](int v) { static_cast<RangeControl*>(c)->setPosition(v); });
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    connect(spin, &QSpinBox::valueChanged, this, [c](int v) {
      // The new position is set before the click, so that a click handler finds it in the model.
      static_cast<RangeControl*>(c)->setPosition(v);
      c->click();
    });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    connect(tabs, &QTabWidget::currentChanged, this, [this, c, tabs](int index) {
      const auto it = controlsByWidget_.find(tabs->widget(index));
      // With no current page the index is -1 and the widget null, which the map does not hold
      // either.
      if (it == controlsByWidget_.end()) return;
      // A page shown by the tab widget itself (its current tab hidden) is built too.
      buildPage(*it->second);
      static_cast<PageControl*>(c)->selectPage(it->second->name());
    });
  }
}

// The order matters for a combo box: its items must be there before the index that selects one.
// Geometry and Font are left to applyScale(), and LineAdded is not needed because Lines brings the
// whole memo.
void FormView::pushAll(Control& control) {
  for (Property p : {Property::Items, Property::Range, Property::Text, Property::Checked, Property::ItemIndex,
                     Property::Visible, Property::Enabled, Property::Hint, Property::Color, Property::Picture,
                     Property::Position, Property::ActivePage, Property::Lines, Property::Cells,
                     Property::ReadOnly, Property::Series, Property::Axes, Property::Document}) {
    push(control, p);
  }
}

void FormView::controlChanged(Control& control, Property property) { push(control, property); }

// Writes one property of the model into its widget. A control without a widget is skipped;
// pushAll() reads its state when it is built. Signals are blocked for the whole call, so whatever
// a signal handler would do beyond the model's own state has to be done here by hand.
void FormView::push(Control& control, Property property) {
  const auto it = widgets_.find(&control);
  if (it == widgets_.end() || it->second.isNull()) return;
  QWidget* w = it->second.data();
  const QSignalBlocker blocker(w);
  switch (property) {
    case Property::Text: {
      const QString text = qs(control.text());
      if (auto* label = qobject_cast<QLabel*>(w)) {
        // A QLabel holds either a text or a picture: setting an image's text would remove its
        // pixmap.
        if (control.kind() != ControlKind::Image) label->setText(text);
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Typing goes to the model and returns here as a change. Setting an equal text again would
        // send the cursor to the end in the middle of an edit.
        if (edit->text() != text) edit->setText(text);
      } else if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
        // A text that is no date or time leaves the picker as it was.
        const QDateTime t = QDateTime::fromString(text, pickerFormat(static_cast<DateTimePicker&>(control).picker()));
        if (t.isValid()) picker->setDateTime(t);
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        const bool shown = control.kind() != ControlKind::BitBtn || static_cast<BitBtn&>(control).captionShown();
        button->setText(shown ? text : QString());
      } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->setText(text);
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A combo box that cannot be edited takes its shown text from the ItemIndex case instead.
        if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
      } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
      } else if (control.kind() == ControlKind::TabSheet) {
        if (auto* tabs = tabWidgetOf(w)) tabs->setTabText(tabs->indexOf(w), text);
      }
      break;
    }
    case Property::Checked:
      if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(static_cast<CheckBox&>(control).checked());
      break;
    case Property::Items:
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Filling an empty list can make Qt select the first entry; pushAll() sends ItemIndex
        // later, which restores the model's choice.
        combo->clear();
        for (const auto& item : static_cast<ComboBox&>(control).items()) combo->addItem(qs(item));
      }
      break;
    case Property::ItemIndex:
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const auto& model = static_cast<ComboBox&>(control);
        combo->setCurrentIndex(model.itemIndex());
        // Changing the index also changes the text of an editable box, and index -1 empties it.
        // The model's text is put back, so typed text that is in no list entry survives.
        if (combo->isEditable()) combo->setEditText(qs(model.text()));
      }
      break;
    case Property::Visible:
      if (control.kind() == ControlKind::TabSheet) {
        // A sheet is shown or hidden through its tab. Its own visibility belongs to the tab
        // widget, which shows one page at a time.
        if (auto* tabs = tabWidgetOf(w)) tabs->setTabVisible(tabs->indexOf(w), control.visible());
      } else {
        // This call is also what brings up widgets made after the window is on screen: Qt leaves a
        // child added to a visible parent hidden until it is shown.
        w->setVisible(control.visible());
        if (control.visible() && overlays_.count(&control) != 0) w->raise();
        // The Cells case passes over a hidden grid, so changes made meanwhile are fetched now.
        if (control.visible() && control.kind() == ControlKind::StringGrid) push(control, Property::Cells);
      }
      break;
    case Property::Enabled:
      if (control.kind() == ControlKind::TabSheet) {
        if (auto* tabs = tabWidgetOf(w)) tabs->setTabEnabled(tabs->indexOf(w), control.enabled());
      } else {
        w->setEnabled(control.enabled());
      }
      break;
    case Property::Hint:
      w->setToolTip(multiline(control.hint()));
      break;
    case Property::Color:
      if (control.hasColor()) {
        QPalette pal = w->palette();
        // A line edit paints its field with the Base colour, the other widgets their background
        // with Window.
        pal.setColor(qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window, rgb(control.color()));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
      } else {
        w->setPalette(QPalette());
        // A panel covers what lies beneath it, in the window's colour.
        w->setAutoFillBackground(control.kind() == ControlKind::Panel);
        applyFont(control);  // the font colour lives in the palette too
      }
      break;
    case Property::Picture:
      applyPicture(control);
      break;
    case Property::Position:
    case Property::Range: {
      auto& range = static_cast<RangeControl&>(control);
      if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        // The range is set before the value, as Qt clamps a value to the range in force. Going
        // from 0..100 to 0..200 with position 150, the other order would leave 100.
        bar->setRange(range.min(), range.max());
        bar->setValue(range.position());
      } else if (auto* slider = qobject_cast<QSlider*>(w)) {
        slider->setRange(range.min(), range.max());
        slider->setValue(range.position());
      } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setRange(range.min(), range.max());
        spin->setValue(range.position());
      }
      break;
    }
    case Property::Geometry:
      applyGeometry(control);
      break;
    case Property::ActivePage:
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (Control* sheet = form_.find(static_cast<PageControl&>(control).activePage())) {
          // The currentChanged handler that builds a page is silenced by the blocker, so the page
          // is built here; otherwise the tab would come up empty.
          buildPage(*sheet);
          if (auto page = widgets_.find(sheet); page != widgets_.end()) tabs->setCurrentWidget(page->second.data());
        }
      }
      break;
    case Property::Lines:
      if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) showMemoLines(*memo, static_cast<Memo&>(control));
      break;
    case Property::LineAdded:
      if (qobject_cast<QPlainTextEdit*>(w) != nullptr) {
        MemoPage& page = memoPages_[&static_cast<Memo&>(control)];
        // Only counted here: the text is read from the model when the queued call runs, so many
        // lines in a short time cost one edit.
        ++page.added;
        queueAddedLines();
      }
      break;
    case Property::Cells:
      // A hidden table is filled when it is shown.
      if (!control.visible()) break;
      if (auto* table = qobject_cast<QTableWidget*>(w)) {
        auto& grid = static_cast<StringGrid&>(control);
        table->setRowCount(grid.rowCount());
        table->setColumnCount(grid.colCount());
        for (int r = 0; r < grid.rowCount(); ++r) {
          for (int col = 0; col < grid.colCount(); ++col) {
            const std::string_view cell = grid.cell(col, r);
            // The table owns its items and deletes the one that a new item replaces. The cell is a
            // view without a closing zero, hence the length.
            table->setItem(r, col, new QTableWidgetItem(QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()))));
          }
        }
      }
      break;
    case Property::Font:
      applyFont(control);
      break;
    case Property::ReadOnly:
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setReadOnly(static_cast<Edit&>(control).readOnly());
        // A field that only shows (a port, a status) is no stop of the Tab key.
        edit->setFocusPolicy(edit->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
      }
      if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) picker->setReadOnly(static_cast<Edit&>(control).readOnly());
      break;
    case Property::Series:
      if (auto* plot = qobject_cast<QCustomPlot*>(w)) showChartSeries(*plot, static_cast<Chart&>(control));
      break;
    case Property::Axes:
      if (auto* plot = qobject_cast<QCustomPlot*>(w)) showChartAxes(*plot, static_cast<Chart&>(control));
      break;
    case Property::Document:
      if (auto* browser = qobject_cast<QTextBrowser*>(w)) showHelpPage(*browser, static_cast<Browser&>(control).document());
      break;
  }
}

// Replaces the whole text and starts the count afresh. Lines counted as added are already among
// the model's lines, so a call still queued finds nothing left to add.
void FormView::showMemoLines(QPlainTextEdit& memo, const Memo& model) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(model.lines().size()));
  for (const auto& line : model.lines()) lines << qs(line);
  memo.setPlainText(lines.join(QLatin1Char('\n')));
  memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
  memoPages_[&model] = MemoPage{.lines = model.lines().size(), .added = 0};
}

// The first line starts the timer and those that follow until it fires join it. The timer is not
// restarted, so a steady stream of lines cannot put off the display.
void FormView::queueAddedLines() {
  if (addedLinesQueued_) return;
  addedLinesQueued_ = true;
  // A queued call dies with the window.
  QTimer::singleShot(kMemoLinesMs, this, [this] { showAddedLines(); });
}

void FormView::showAddedLines() {
  // Cleared before the work, so that a line added from here on queues a call of its own.
  addedLinesQueued_ = false;
  for (auto& [model, page] : memoPages_) {
    // A page behind another is brought up to date when it is shown.
    if (page.added > 0 && widgets_.at(model)->isVisible()) showAddedLines(*model, page);
  }
}

// Appends the last `added` lines of the model, then removes as many from the top as the model has
// dropped. This relies on lines being added at the end and dropped at the front; other changes
// have to come as Lines. With 1000 lines on the page, 1000 kept by the model and 3 added, the page
// grows to 1003 and loses its first 3.
void FormView::showAddedLines(const Memo& model, MemoPage& page) {
  auto* memo = qobject_cast<QPlainTextEdit*>(widgets_.at(&model).data());
  const auto& lines = model.lines();
  const std::size_t added = std::exchange(page.added, 0);
  // This also takes the first lines of an empty memo. showMemoLines() assigns to the entry that
  // `page` refers to, so the loop over memoPages_ stays valid. Beyond this point the model holds
  // at least one line.
  if (added >= lines.size()) {
    showMemoLines(*memo, model);  // none of the lines on the page is kept
    return;
  }
  // One block a line, in one edit: only what comes into view is laid out.
  QTextDocument* document = memo->document();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  for (auto line = lines.end() - static_cast<std::ptrdiff_t>(added); line != lines.end(); ++line) {
    // An empty document already has one block, so the very first line goes into it without a new
    // one.
    if (page.lines++ > 0) cursor.insertBlock();
    cursor.insertText(qs(*line));
  }
  cursor.endEditBlock();
  // The first lines that the model dropped, as Qt drops blocks beyond a
  // maximum (and gives their memory back).
  if (page.lines > lines.size()) {
    document->setMaximumBlockCount(static_cast<int>(lines.size()));
    // Lifting the limit again keeps Qt from dropping blocks by itself on the next append, which
    // would put page.lines out of step with the document.
    document->setMaximumBlockCount(0);
    page.lines = lines.size();
  }
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void FormView::applyPicture(Control& control) {
  QWidget* w = widgets_.at(&control).data();
  if (control.kind() == ControlKind::BitBtn) {
    // A button's few pictures rarely change: decoded at once.
    auto* button = qobject_cast<QPushButton*>(w);
    button->setIcon(QIcon(pictures_.picture(static_cast<BitBtn&>(control).picture())));
    // The icon is 20 pixels at scale 1.0, so 30 at scale 1.5.
    button->setIconSize(QSize(scaled(20), scaled(20)));
    return;
  }
  if (control.kind() != ControlKind::Image) return;
  auto& image = static_cast<Image&>(control);
  // An image is given its picture at its own size: the label then has no
  // scaling to do on each new picture.
  if (const std::optional<QPixmap> held = pictures_.held(image.picture(), w->size())) {
    // The image may still wait for an earlier picture; it leaves the list, as the queued call
    // would only repeat this work.
    std::erase(pendingImages_, &image);
    showImagePicture(image, *held);
    return;
  }
  // Reading, decoding and scaling a picture costs more than the rest of the
  // tick that changed it, and the tick switches relays and the heater: the
  // window decodes it right after, once for all images changed meanwhile.
  if (std::find(pendingImages_.begin(), pendingImages_.end(), &image) != pendingImages_.end()) return;
  pendingImages_.push_back(&image);
  // The first one queues the call for all; a queued call dies with the window.
  if (pendingImages_.size() == 1) {
    // If the list empties and fills again before the call runs, a second call is queued; it then
    // finds an empty list and does nothing.
    QMetaObject::invokeMethod(this, &FormView::showPendingImagePictures, Qt::QueuedConnection);
  }
}

void FormView::showPendingImagePictures() {
  // Each image's current picture: a change after the one that queued it wins.
  for (Image* image : std::exchange(pendingImages_, {})) {
    showImagePicture(*image, pictures_.picture(image->picture(), widgets_.at(image)->size()));
  }
}

void FormView::showImagePicture(Image& image, const QPixmap& pixmap) {
  auto* label = qobject_cast<QLabel*>(widgets_.at(&image).data());
  // A missing picture shows nothing; it is no error.
  if (pixmap.isNull()) {
    label->clear();
    return;
  }
  label->setPixmap(pixmap);
  // Both ways to a shown picture end here, from the cache and from the queued call, so the
  // neighbours are prepared in either case.
  prefetchNeighbours(image.picture(), label->size());
}

void FormView::prefetchNeighbours(const std::string& picture, QSize size) {
  // Decoded while the window is idle, so that the tick that reaches the
  // next degree finds its picture ready.
  QPointer<FormView> self(this);
  // The name and the size are copied, since the image may show another picture by the time the
  // timer fires.
  QTimer::singleShot(kPrefetchDelayMs, this, [self, picture, size] {
    if (!self) return;
    for (const std::string& name : PictureCache::numberedNeighbours(picture)) {
      // The result is dropped: the call is made to fill the cache, and only for pictures not held
      // at this size.
      if (!self->pictures_.holds(name, size)) self->pictures_.picture(name, size);
    }
  });
}

void FormView::applyGeometry(Control& control) {
  if (control.kind() == ControlKind::TabSheet) return;  // the page control places its sheets
  QWidget* w = widgets_.at(&control).data();
  const Rect& g = control.geometry();
  w->setGeometry(scaled(g.left), scaled(g.top), scaled(g.width), scaled(g.height));
  // The widget must have its new size first, because applyPicture() asks the cache for a picture
  // of exactly that size.
  if (control.kind() == ControlKind::Image) applyPicture(control);  // made for its size
}

// Starts from the window's font, which is already scaled, so a control without a family or size of
// its own follows the window. A size of its own is in pixels and scaled here.
void FormView::applyFont(Control& control) {
  QWidget* w = widgets_.at(&control).data();
  const FontStyle& f = control.font();
  QFont font = this->font();
  if (!f.family.empty()) font.setFamily(qs(f.family));
  // Qt takes no pixel size below 1, which a small font at a small scale could round to.
  if (f.sizePx > 0) font.setPixelSize(std::max(1, scaled(f.sizePx)));
  font.setBold(f.bold);
  w->setFont(font);
  if (f.hasColor) {
    QPalette pal = w->palette();
    // Labels draw their text with WindowText, input fields with Text; setting both serves either
    // kind of widget.
    pal.setColor(QPalette::WindowText, rgb(f.color));
    pal.setColor(QPalette::Text, rgb(f.color));
    w->setPalette(pal);
  }
}

void FormView::applyWindowFont() {
  const FormDecl& decl = form_.declaration();
  QFont base(qs(decl.fontFamily));
  // The point size may be a fraction and is not rounded: 9 points at scale 1.25 give 11.25.
  base.setPointSizeF(decl.fontSizePt * form_.scale());
  setFont(base);
  content_->setFixedSize(scaled(decl.clientWidth), scaled(decl.clientHeight));
}

void FormView::applyScale(Control& control) {
  applyGeometry(control);
  applyFont(control);
  // An image gets its picture anew through applyGeometry(); a button's icon has a scaled size of
  // its own and is renewed here.
  if (control.kind() == ControlKind::BitBtn) applyPicture(control);
  if (control.kind() == ControlKind::Chart) {
    if (auto* plot = qobject_cast<QCustomPlot*>(builtWidget(control))) {
      setChartScale(*plot, static_cast<Chart&>(control), form_.scale());
    }
  }
}

void FormView::applyScale() {
  // The order is fixed: controls derive their fonts from the window font, and fitToScreen() reads
  // the content size that applyWindowFont() sets.
  applyWindowFont();
  // A page not built yet takes the scale when it is.
  for (const auto& owned : form_.controls()) {
    if (builtWidget(*owned) != nullptr) applyScale(*owned);
  }
  fitToScreen();
}

// The answer of `shows` can change without a signal to the view, so a timer asks again every
// kTitleCheckMs. Each call starts a timer that lives as long as the window, so one call per window
// is enough.
void FormView::setTitleShowsTaskBarText(std::function<bool()> shows) {
  titleShowsTaskBarText_ = std::move(shows);
  auto* check = new QTimer(this);
  check->setInterval(kTitleCheckMs);
  connect(check, &QTimer::timeout, this, &FormView::refreshTitle);
  check->start();
  refreshTitle();
}

void FormView::refreshTitle() {
  const QString taskBar = qs(form_.applicationTitle());
  const bool shown = titleShowsTaskBarText_ && titleShowsTaskBarText_() && !taskBar.isEmpty();
  const QString title = shown ? taskBar : qs(form_.caption());
  // Compared first, because the timer comes by here again and again, mostly with nothing to
  // change.
  if (windowTitle() != title) setWindowTitle(title);
  if (!taskBar.isEmpty() && windowIconText() != taskBar) setWindowIconText(taskBar);
}

void FormView::setAvailableArea(const QRect& area) {
  availableArea_ = area;
  fitToScreen();
}

// Gives the window the size of its content, or as much of it as the free area allows, with scroll
// bars only in the directions that need them. The content itself keeps its scaled size. It must
// run again whenever that size or the area changes.
void FormView::fitToScreen() {
  const QSize wanted = content_->size();
  QRect area = availableArea_.value_or(QRect());
  if (!availableArea_) {
    QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    area = shownOn != nullptr ? shownOn->availableGeometry() : QRect(QPoint(0, 0), wanted);
  }
  // The title bar and the frame take their part of the free area; before
  // the window is first shown its frame is not known yet.
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                 outer.bottom() - inner.bottom());
  // Equal inner and outer rectangles mean that the frame is not known yet, and a guess stands in.
  // An area set by setAvailableArea() and the offscreen platform are taken without a guess.
  if (frame.isNull() && !availableArea_ && QGuiApplication::platformName() != QStringLiteral("offscreen")) {
    frame = QMargins(kFrameGuess, kTitleBarGuess, kFrameGuess, kFrameGuess);
  }
  const QSize room(std::max(kLeastRoom, area.width() - frame.left() - frame.right()),
                   std::max(kLeastRoom, area.height() - frame.top() - frame.bottom()));
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  // A scroll bar takes room from the other direction, which may then need one too.
  bool across = false;
  bool down = false;
  // The second pass catches a bar that the first one made necessary. With content 800 x 600, room
  // 780 x 610 and a bar of 16, pass one finds only the width too large; pass two sees 616 > 610
  // and adds the vertical bar.
  for (int pass = 0; pass < 2; ++pass) {
    down = wanted.height() + (across ? bar : 0) > room.height();
    across = wanted.width() + (down ? bar : 0) > room.width();
  }
  // A bar's width is added to the window, so that the bar does not cover content in the direction
  // that fits.
  const QSize size = QSize(wanted.width() + (down ? bar : 0), wanted.height() + (across ? bar : 0)).boundedTo(room);
  scroll_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setFixedSize(size);
  scroll_->setGeometry(0, 0, size.width(), size.height());
}

// The first button in form order that has this caption and can be used now. Several pages may each
// have an OK; those on a page behind another, hidden or disabled are passed over.
QWidget* FormView::buttonCaptioned(const std::string& caption) const {
  for (const auto& owned : form_.controls()) {
    const Control& c = *owned;
    if ((c.kind() != ControlKind::Button && c.kind() != ControlKind::BitBtn) || c.caption() != caption) continue;
    // A button on a page not built yet is on no page in view.
    QWidget* w = builtWidget(c);
    // isVisibleTo() leaves the window's own state out, so the button is also found before the
    // window is shown.
    if (w != nullptr && w->isVisibleTo(this) && w->isEnabled()) return w;
  }
  return nullptr;
}

void FormView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The Enter key of the number pad carries the keypad modifier, which must not count as a key
  // combination.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  QWidget* target = nullptr;
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Enter presses the button that has the focus, else the window's OK.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A focused button in another window does not count; only one inside this window is pressed in
    // place of OK.
    target = focused != nullptr && isAncestorOf(focused) ? focused : buttonCaptioned("OK");
  } else if (plain && key == Qt::Key_Escape) {
    target = buttonCaptioned("Abbrechen");
  }
  if (auto* button = qobject_cast<QPushButton*>(target)) {
    // click() emits clicked, so the key takes the same way into the model as the mouse.
    button->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Looks for the first tab sheet captioned "Hilfe" and selects it in the model, from where the page
// reaches the tab widget as any other change of the active page. Without such a sheet F1 does
// nothing.
void FormView::showHelp() {
  for (const auto& owned : form_.controls()) {
    if (owned->kind() != ControlKind::TabSheet || owned->caption() != "Hilfe") continue;
    if (auto* pages = dynamic_cast<PageControl*>(form_.find(owned->parentName()))) pages->selectPage(owned->name());
    return;
  }
}

void FormView::formChanged(Form& form, FormProperty property) {
  switch (property) {
    case FormProperty::Caption:
    case FormProperty::ApplicationTitle: refreshTitle(); break;
    case FormProperty::Position:
      // While moveEvent() reports a position to the form, the change that comes back must not move
      // the window again.
      if (!pushingPosition_) move(form.left(), form.top());
      break;
    case FormProperty::Scale: applyScale(); break;
    case FormProperty::Visible: setVisible(form.visible()); break;
    case FormProperty::Focus:
      if (Control* c = form.focused()) {
        // A control on a page not shown so far has no widget that could take the focus, so its
        // pages are built first.
        buildPagesOf(*c);
        if (auto it = widgets_.find(c); it != widgets_.end() && it->second) it->second->setFocus(Qt::OtherFocusReason);
      }
      break;
    case FormProperty::Color:
      if (form.hasColor()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, rgb(form.color()));
        setPalette(pal);
        setAutoFillBackground(true);
      } else {
        setPalette(QPalette());
        setAutoFillBackground(false);
      }
      break;
  }
}

void FormView::closeEvent(QCloseEvent* event) {
  // Without a handler the window closes; with one, it stays open unless the handler agrees.
  if (onCloseRequest && !onCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
}

void FormView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  pushingPosition_ = true;
  // The frame's corner is what move() sets. Storing the inner corner instead would push the window
  // down and right by the frame's width each time the position is applied.
  const QPoint frame = frameGeometry().topLeft();
  form_.setPosition(frame.x(), frame.y());
  pushingPosition_ = false;
}

// Sees the events of the built widgets before they do. Apart from a replaced or swallowed key and
// a hint, events go on to the widget after the model has been told, so its usual behaviour is
// kept.
bool FormView::eventFilter(QObject* watched, QEvent* event) {
  const auto it = controlsByWidget_.find(watched);
  if (it == controlsByWidget_.end()) return QWidget::eventFilter(watched, event);
  Control* control = it->second;
  const QEvent::Type type = event->type();
  if (type == QEvent::Show && control->kind() == ControlKind::Memo) {
    // Up to date before it is drawn.
    const auto page = memoPages_.find(static_cast<const Memo*>(control));
    if (page != memoPages_.end() && page->second.added > 0) showAddedLines(*page->first, page->second);
  } else if (type == QEvent::FocusIn) {
    form_.setFocus(control);
  } else if (type == QEvent::KeyPress && control->onKeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that produce no text, such as the arrows, are not offered to the handler.
    if (!text.isEmpty()) {
      const char32_t typed = text.toUcs4().value(0);
      const char32_t result = control->keyPress(typed);
      // The handler may pass the character, change it or return 0 to swallow it. A changed one is
      // sent as a new event that runs through this filter again, so the handler must accept its
      // own replacement: if ',' becomes '.', the '.' has to come back as '.' to reach the widget.
      if (result != typed) {
        if (result != 0) {
          QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), QString::fromUcs4(&result, 1));
          QCoreApplication::sendEvent(watched, &replaced);
        }
        return true;
      }
    }
  } else if (type == QEvent::MouseButtonDblClick) {
    control->doubleClick();
  } else if (type == QEvent::MouseButtonRelease) {
    control->mouseUp();
  } else if (type == QEvent::ToolTip && !control->hint().empty()) {
    auto* help = static_cast<QHelpEvent*>(event);
    // Shown here rather than by Qt so that it stays for the time the model sets; returning true
    // keeps the widget from showing its own tool tip as well.
    QToolTip::showText(help->globalPos(), multiline(control->hint()), static_cast<QWidget*>(watched), {},
                       control->hintDisplayMs());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace treberon::gui
