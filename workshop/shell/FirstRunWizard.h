#pragma once

// The first start's wizard: the basic settings, where projects, the shared library and the
// slab list live, the company information and the licence agreement. Nothing is stored before
// Finish; then every page saves its part, in page order. Leaving asks first.

#include "workshop/core/settings/LibraryPathWidget.h"
#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QString>
#include <QtWidgets/QWizard>
#include <QtWidgets/QWizardPage>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Workshop {

// Where the wizard hands the chosen shared locations (empty: the own, local one). By default
// they are stored where the library and slab modules read them when they are made, which
// happens only after the wizard.
struct SharedLocationSetters {
    std::function<void(const QString& folder)> library;
    std::function<void(const QString& folder)> slabList;
};

class FirstRunWizard : public QWizard {
    Q_OBJECT
public:
    class Page : public QWizardPage {
    public:
        using QWizardPage::QWizardPage;
        // Writes the page's part; called only when the wizard finishes.
        virtual void save() = 0;
    };

    enum PageId { BasicSettings = 0, FileLocation = 1, CompanyInfo = 2, Disclaimer = 3 };

    // slabListWidget makes the slab list's location form; empty: a plain shared-folder choice.
    explicit FirstRunWizard(SharedLocationSetters setters = {}, const SlabListPathFactory& slabListWidget = {});

    void done(int result) override;

signals:
    // After a page has saved, for observers of the order.
    void pageSaved(int id);
};

class FileLocationWizardPage : public FirstRunWizard::Page {
    Q_OBJECT
public:
    FileLocationWizardPage(
        SharedLocationSetters setters, const SlabListPathFactory& slabListWidget = {}, QWidget* parent = nullptr);

    bool validatePage() override;
    void save() override;

    QLineEdit* projectEdit() const { return m_projectEdit; }
    LibraryPathWidget* libraryWidget() const { return m_libraryWidget; }
    QWidget* slablistWidget() const { return m_slablist.widget; }
    const SlabListPathHandle& slablist() const { return m_slablist; }
    // Tests answer the folder dialog themselves.
    void setFolderChooser(LibraryPathWidget::FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

public slots:
    void on_projectBrowseButton_clicked();

private:
    void refuse(const QString& message);

    SharedLocationSetters m_setters;
    QGroupBox* m_projectGroupBox = nullptr;
    QLineEdit* m_projectEdit = nullptr;
    QPushButton* m_projectBrowseButton = nullptr;
    QGroupBox* m_libraryGroupBox = nullptr;
    LibraryPathWidget* m_libraryWidget = nullptr;
    QGroupBox* m_slablistGroupBox = nullptr;
    SlabListPathHandle m_slablist;
    LibraryPathWidget::FolderChooser m_chooseFolder;
};

// The shared locations stored as the library and slab modules read them at their creation.
SharedLocationSetters storedSharedLocationSetters();

} // namespace Workshop
