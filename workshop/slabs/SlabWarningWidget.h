#pragma once
// The slab list's one-line warning: shown while the list may not match the shared slab folder,
// with the one action that repairs it (reconnect, bring the cache up to date, or list the slab
// files that cannot be read). Follows the synchronisation state through the module object.

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

namespace SlabInventoryModule {

enum class SynchronizationState;

class SlabWarningWidget : public QWidget {
    Q_OBJECT
public:
    explicit SlabWarningWidget(QWidget* parent = nullptr);
    ~SlabWarningWidget() override;

    QLabel* messageLabel() const { return m_message; }
    QPushButton* button() const { return m_button; }

    // The list of unreadable files; true when the user asked for an update.
    bool showCorruptedSlabs();

signals:
    // After a reconnect attempt: the list rebuilds.
    void updateGui();

public slots:
    void onSynchronizationStateChanged(SynchronizationState state);
    void onButtonClicked();

private:
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace SlabInventoryModule
