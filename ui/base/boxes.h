// SPDX-License-Identifier: GPL-3.0-or-later
// Every modal box and dialog of the program is shown through this one
// interface, held by Forms: the program runs them for real (ModalBoxes);
// the window tests install a recorder that answers them without blocking,
// the way the core reaches the panel only through PanelDisplay.
#pragma once

#include <QList>
#include <QString>

class QDialog;
class QWidget;

namespace talvo {

// What a save dialog asks: its caption, the folder and the name it starts
// from, and the file types on offer, each with the suffix its files take.
struct SaveRequest {
  struct Type {
    QString filter;  // "PNG-billede (*.png)"
    QString suffix;  // "png"
  };
  QString caption;
  QString folder;
  QString name;
  QList<Type> types;
};

// Where to save: the file, and the index of the type chosen in the dialog.
// A name without a suffix has the chosen type's suffix, and the user has
// been asked before an existing file of that name is replaced. An empty
// path when the user cancelled.
struct SaveAnswer {
  QString path;
  int type = 0;
};

// The answers to the question before unsaved work would be lost.
enum class SaveChoice { kSave, kDontSave, kCancel };

class Boxes {
 public:
  virtual ~Boxes() = default;

  // An entry or calculation problem: the "Ups " box without an icon.
  virtual void Problem(QWidget* parent, const QString& text) = 0;
  // An arithmetic fault that ended a command: caption "Talvo", critical icon.
  virtual void Fault(QWidget* parent, const QString& text) = 0;
  // A failure of the program's own work, such as a print job or a file
  // that could not be written: caption "Talvo", warning icon.
  virtual void Warning(QWidget* parent, const QString& text) = 0;
  // Word of something the user has waited for, such as a print job that
  // reached its queue after all: caption "Talvo", information icon.
  virtual void Notice(QWidget* parent, const QString& text) = 0;
  // Runs a modal dialog (print dialog, heading, guide, About box) and
  // tells whether it was accepted.
  virtual bool Run(QDialog& dialog) = 0;
  // Asks where to save a file.
  virtual SaveAnswer SaveFile(QWidget* parent, const SaveRequest& request) = 0;
  // Asks which file to open; an empty text when the user cancels.
  virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
  // A yes/no question (caption "Talvo", question icon); true for yes.
  virtual bool Question(QWidget* parent, const QString& text) = 0;
  // Before unsaved work would be lost: Gem, Gem ikke or Fortryd (caption
  // "Talvo", warning icon); Esc and the close box are Fortryd.
  virtual SaveChoice AskToSave(QWidget* parent, const QString& text) = 0;
};

// The boxes as the user meets them: modal, waiting for an answer.
class ModalBoxes final : public Boxes {
 public:
  void Problem(QWidget* parent, const QString& text) override;
  void Fault(QWidget* parent, const QString& text) override;
  void Warning(QWidget* parent, const QString& text) override;
  void Notice(QWidget* parent, const QString& text) override;
  bool Run(QDialog& dialog) override;
  SaveAnswer SaveFile(QWidget* parent, const SaveRequest& request) override;
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) override;
  bool Question(QWidget* parent, const QString& text) override;
  SaveChoice AskToSave(QWidget* parent, const QString& text) override;
};

}  // namespace talvo
