#pragma once
// Renders a form of the control model with real widgets at the declared
// geometry times the window scale, and keeps both in step: model changes
// reach the widgets (with the widgets' signals blocked), user edits reach
// the model and fire its handlers.
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Form.h"
#include "gui/PictureCache.h"

class QPlainTextEdit;
class QScrollArea;
class QTabWidget;

namespace treberon::gui {

class FormView : public QWidget, public FormObserver {
  Q_OBJECT
 public:
  // programDir resolves the picture files of images and buttons.
  FormView(Form& form, std::string programDir, QWidget* parent = nullptr);
  ~FormView() override;

  Form& form() { return form_; }
  // The widget that renders a control. The controls of a page get their
  // widgets when the page is first shown; asking for one builds its page.
  QWidget* widgetFor(const std::string& controlName);
  // True once the control has its widget (without building its page).
  bool isBuilt(const std::string& controlName) const;
  // Runs `ready` with the control's widget once it has one: at once, or
  // when its page is built. Calls waiting for the same page run in the
  // order they were asked for.
  void whenBuilt(const std::string& controlName, std::function<void(QWidget&)> ready);
  // How long after an image's new picture its numbered neighbours are
  // decoded (the window is idle by then).
  static constexpr int kPrefetchDelayMs = 100;
  const PictureCache& pictures() const { return pictures_; }
  // How long after a memo's new line its page shows it, with every line
  // added meanwhile: a fast trace is drawn a few times a second, not for
  // each line, and the reading that adds a line waits for no drawing.
  static constexpr int kMemoLinesMs = 100;
  // The frame a window manager draws around a window, until it is known.
  static constexpr int kFrameGuess = 6;
  static constexpr int kTitleBarGuess = 32;
  static constexpr int kLeastRoom = 200;
  // Shows the lines added since on the pages in view (what the timer does).
  void showAddedLines();

  // The room the window may take on the desktop (the screen's free area
  // when not set): a window scaled larger than that scrolls.
  void setAvailableArea(const QRect& area);
  QScrollArea* scrollArea() const { return scroll_; }
  // What the declared controls lie on (and scroll with).
  QWidget* content() const { return content_; }

  // True while the task bar's text (the temperature and the progress)
  // stands in the title in place of the caption: most task bars show the
  // title, not the icon text. Looked at again every kTitleCheckMs.
  void setTitleShowsTaskBarText(std::function<bool()> shows);
  static constexpr int kTitleCheckMs = 1000;
  void refreshTitle();

  // Called when the user closes the window; return false to keep it open.
  std::function<bool()> onCloseRequest;

  void controlChanged(Control& control, Property property) override;
  void formChanged(Form& form, FormProperty property) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  // Gives a widget to every control whose parent has one, except the
  // controls on pages not built yet, and brings the new widgets up to the
  // model's state.
  void buildWidgets();
  bool canBuild(const Control& control) const;
  // Builds the controls of a tab sheet (once).
  void buildPage(Control& sheet);
  // Builds the pages the control lies on, outermost first.
  void buildPagesOf(const Control& control);
  void applyScale(Control& control);
  void applyWindowFont();
  QWidget* createWidget(Control& control, QWidget* parent);
  void connectUserEdits(Control& control, QWidget* widget);
  void pushAll(Control& control);
  void push(Control& control, Property property);
  void applyGeometry(Control& control);
  void applyFont(Control& control);
  void applyScale();
  void fitToScreen();
  void applyTabOrder();
  // The visible, enabled button of this window with that caption.
  QWidget* buttonCaptioned(const std::string& caption) const;
  QWidget* builtWidget(const Control& control) const;
  void showHelp();
  void applyPicture(Control& control);
  // Every line of the memo, from the first of them the model keeps.
  void showMemoLines(QPlainTextEdit& memo, const Memo& model);
  void queueAddedLines();
  struct MemoPage;
  void showAddedLines(const Memo& model, MemoPage& page);
  void showImagePicture(Image& image, const QPixmap& pixmap);
  void showPendingImagePictures();
  void prefetchNeighbours(const std::string& picture, QSize size);
  QWidget* parentWidgetFor(const Control& control);
  int scaled(int value) const;

  Form& form_;
  std::string programDir_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  std::optional<QRect> availableArea_;
  std::function<bool()> titleShowsTaskBarText_;
  PictureCache pictures_{programDir_};
  std::unordered_map<const Control*, QPointer<QWidget>> widgets_;
  std::unordered_map<const QObject*, Control*> controlsByWidget_;
  // The tab sheets whose controls have their widgets.
  std::unordered_set<const Control*> builtPages_;
  struct WaitingCall {
    const Control* control;
    std::function<void(QWidget&)> ready;
  };
  std::vector<WaitingCall> waitingCalls_;
  // Controls declared hidden lie over others (the manual panel, the text
  // view of the rests, a warning picture): shown, they come to the front.
  std::unordered_set<const Control*> overlays_;
  // Images whose new picture is decoded once the event loop runs again.
  std::vector<Image*> pendingImages_;
  bool pushingPosition_ = false;
  // What a memo's page holds (lines) and the model's lines added since
  // that it does not show yet.
  struct MemoPage {
    std::size_t lines = 0;
    std::size_t added = 0;
  };
  std::unordered_map<const Memo*, MemoPage> memoPages_;
  bool addedLinesQueued_ = false;
};

}  // namespace treberon::gui
