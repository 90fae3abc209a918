#pragma once
// CTimelineDlg: "Timeline", one field book's occupations against one observation file
// (TimelineView), the overview strip under it (TimelineOverview: click or drag to move
// the view), the axis's clock ("GPS time" or local time at an offset from it, kept for
// the next run: TimelineSettings.h), "Fit" (every epoch and occupation in view), "Save
// picture..." (PNG or SVG, every occupation over the span in view, on the axis's clock)
// and "Close".
//
// Use: construct, Load, then exec() when Load succeeded. The scan runs on a worker
// thread while the progress dialog of the marking command shows (UserPrompts); the
// window stays responsive and Cancel stops the scan.

#include "core/GPSMarkerPoint.h"

#include <QDialog>
#include <QString>

class QComboBox;

namespace orvane::ui {

class TimelineView;
class UserPrompts;

class CTimelineDlg : public QDialog {
  Q_OBJECT

public:
  explicit CTimelineDlg(UserPrompts& prompts, QWidget* parent = nullptr);

  // Scans folder/fileName against points. False after a message naming the file and
  // why when it cannot be read, or after Cancel.
  // fieldBook names the book in the picture's title (may be empty).
  bool Load(const MarkerPointArray& points, const QString& folder, const QString& fileName,
            const QString& fieldBook = {});

  TimelineView& View() noexcept { return *view_; }

  // Writes the picture to path, PNG or SVG by its extension (any case), as a new file
  // published whole (timeline/PictureFile.h: never over a file, never through a link);
  // the reason when it could not be written, naming the file, or an empty string.
  QString SavePicture(const QString& path) const;

private:
  void OnSavePicture();

  UserPrompts& prompts_;
  TimelineView* view_ = nullptr;
  QComboBox* timeOffset_ = nullptr;
  QString suggestedPath_;
};

}  // namespace orvane::ui
