#pragma once
// The choice between the workstation's own slab list and a shared slab folder, with the copy
// of the own slabs into a newly chosen empty shared folder.

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <atomic>
#include <functional>

#include "base/RunState.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace SlabInventoryModule {

// The files a slab folder is made of: numbered slabs and images, their counters and claim
// temporaries, the field definitions, the identity and the cache with its journal files.
// Moving to a shared folder removes these from the local folder and nothing else.
bool isSlabFolderFile(const QString& fileName);

// What happens when a file does not copy: try again, leave it out, or stop the copy.
enum class CopyFailureAnswer { Retry, Skip, Abort };

// Copies the local slab folder's own files into target, never replacing a file there, and the
// identity last, so that a copy stopped half-way never presents itself as a finished slab list.
// The abort state is read before each file and settled Cancelled by an "Abort" answer; progress
// is told (done, total). True when every file was taken care of.
bool copySlabFolder(const QDir& local, const QDir& target, std::atomic<Tqn::RunState>& abort,
    const std::function<CopyFailureAnswer(const QString& fileName)>& onFailure,
    const std::function<void(int32_t done, int32_t total)>& progress = {});

class SlabListPathWidget : public QWidget {
    Q_OBJECT
public:
    // The local slab folder is never taken as a shared one, and its slabs are what may be copied.
    explicit SlabListPathWidget(const QDir& localSlabFolder, QWidget* parent = nullptr);

    void setPath(const QString& folder);
    QString path() const;
    QString validate();
    // The folder last given to setPath.
    const QString& lastSetPath() const { return m_lastSet; }

    // What the tests answer in place of the file dialog and the question boxes.
    struct Prompts {
        std::function<QString(const QString& startFolder)> chooseFolder;
        // 0 copy, 1 don't copy, 2 cancel
        std::function<int()> askCopy;
        std::function<void(const QString& text)> refuse;
    };
    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }

    bool askToCopySlabs(const QString& target);

public slots:
    void on_remoteRadio_toggled(bool checked);
    void on_remoteLocationEdit_textEdited();
    void on_browseRemoteLocationButton_clicked();
    // A folder typed into the field meets the checks of a browsed one when the field is left;
    // refused, the field shows the folder taken before.
    void checkTypedFolder();

private:
    // True, having said so, for the local slab folder, which is never taken as a shared one.
    bool refuseLocalFolder(const QString& chosen);
    // Whether the local slabs were copied or may stay behind, as the user answers; false when
    // cancelled.
    bool agreeToCopy(const QString& chosen);

    QRadioButton* m_localRadio;
    QRadioButton* m_remoteRadio;
    QLineEdit* m_remoteLocationEdit;
    QPushButton* m_browseButton;
    QLabel* m_warningIconLabel;
    QLabel* m_warningTextLabel;
    QDir m_local;
    QString m_lastSet;
    // The field's text as last taken (set, browsed or typed and checked).
    QString m_taken;
    Prompts m_prompts;
};

} // namespace SlabInventoryModule
