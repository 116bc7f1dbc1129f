// SPDX-License-Identifier: GPL-3.0-or-later
// Save dialog with a suffix per file type.
#include "save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace talvo {
namespace {

int TypeOfFilter(const SaveRequest& request, const QString& filter) {
  for (int i = 0; i < request.types.size(); ++i) {
    if (request.types[i].filter == filter) return i;
  }
  return 0;
}

// The folder a dialog opens in: the one asked for, or where that one has
// gone since (deleted, a stick taken out), the nearest folder above it that
// is still there, so the user sees where the file would go.
QString ExistingFolder(const QString& folder) {
  if (folder.isEmpty()) return folder;
  QString path = QDir(folder).absolutePath();
  while (!QFileInfo(path).isDir()) {
    const QString up = QFileInfo(path).absolutePath();
    if (up == path) return QDir::homePath();
    path = up;
  }
  return path;
}

}  // namespace

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const SaveRequest& asked) {
  SaveRequest request = asked;
  request.folder = ExistingFolder(asked.folder);
  auto dialog = std::make_unique<QFileDialog>(parent, request.caption, request.folder);
  dialog->setObjectName("SaveDialog");
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const SaveRequest::Type& type : request.types) filters << type.filter;
  dialog->setNameFilters(filters);
  if (!request.types.isEmpty()) {
    dialog->selectNameFilter(request.types.front().filter);
    dialog->setDefaultSuffix(request.types.front().suffix);
  }
  // The dialog adds the default suffix before it looks for an existing
  // file, so the suffix follows the type as it is chosen.
  QFileDialog* d = dialog.get();
  QObject::connect(d, &QFileDialog::filterSelected, d, [d, request](const QString& filter) {
    if (!request.types.isEmpty()) {
      d->setDefaultSuffix(request.types[TypeOfFilter(request, filter)].suffix);
    }
  });
  dialog->selectFile(QDir(request.folder).filePath(request.name));
  return dialog;
}

SaveAnswer SaveAnswerOf(const QFileDialog& dialog, const SaveRequest& request) {
  SaveAnswer answer;
  answer.path = dialog.selectedFiles().value(0);
  answer.type = TypeOfFilter(request, dialog.selectedNameFilter());
  // The same rule as the dialog's: a name with no point gets the suffix.
  if (!answer.path.isEmpty() && !request.types.isEmpty() &&
      !QFileInfo(answer.path).fileName().contains('.')) {
    answer.path += '.' + request.types[answer.type].suffix;
  }
  return answer;
}

}  // namespace talvo
