#pragma once
// The editor of text-output profiles: one profile at a time in two tabs, its options and its
// eleven code texts beside a legend of the placeholders each code text takes. It also offers the
// settings page the operations on the profile folder: list, create, remove, load and save. Every
// write goes beside the file and is renamed over it, so a failed save keeps the old profile.

#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace Kit {
class LineEdit;
}

namespace FieldTransfer {

class TxtOutProfile;

class TextOutProfileFrame : public QFrame {
    Q_OBJECT
public:
    explicit TextOutProfileFrame(QWidget* parent = nullptr);
    ~TextOutProfileFrame() override;

    // The stored profile names, empty when the folder does not exist or cannot be asked for.
    QStringList profileNames() const;
    // Shows the profile of that name. An empty name only sets the name. A file that is missing
    // or does not read leaves the editor empty (holding none) and answers false, so that nothing
    // is written back under a name whose profile was never read.
    bool loadProfile(const QString& name);
    // Whether the form can be written: every number field holds a number and no code text joins
    // two numbers by the decimal sign alone. Otherwise says which field and why, shows its tab
    // and answers false.
    bool checkForm();
    // Writes the held profile under the editor's name; true without a profile. Reports failures,
    // a form that does not pass checkForm among them (nothing is written then).
    bool saveProfile();
    // Copies the form into the held profile, marking it modified where a value changes.
    void applyToProfile();
    // Drops the held profile unsaved and empties the form.
    void clearProfile();
    // Stores a new profile of default values under the name; reports bad and used names.
    bool createProfile(const QString& name);
    // Deletes the profile's file; a missing one counts as removed. Only a plain file of the
    // profile folder is ever deleted.
    bool removeProfile(const QString& name);

    TxtOutProfile* profile() const { return m_profile.get(); }
    const QString& profileName() const { return m_profileName; }
    // The legend's entries for an edit, each "code description".
    QStringList codeList(int index) const;

    // The form ("TextOutProfileFrameClass").
    QTabWidget* tabWidget = nullptr;
    QWidget* specTab = nullptr;
    QCheckBox* genRawDataCheck = nullptr;
    QCheckBox* genArcCheck = nullptr;
    QCheckBox* splitArcsCheck = nullptr;
    QLabel* arcTolLabel = nullptr;
    Kit::LineEdit* arcTolEdit = nullptr;
    QLabel* arcTolUnitsLabel = nullptr;
    QLabel* maxArcRadLabel = nullptr;
    Kit::LineEdit* maxArcRadEdit = nullptr;
    QLabel* maxArcRadUnitsLabel = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* nrIncEdit = nullptr;
    QLabel* label_11 = nullptr;
    QRadioButton* crlfRadio = nullptr;
    QRadioButton* lfRadio = nullptr;
    QCheckBox* autoLFCheck = nullptr;
    QCheckBox* genSummaryCheck = nullptr;
    QLabel* summaryNameLabel = nullptr;
    Kit::LineEdit* summaryNameEdit = nullptr;
    QLabel* summaryExampleLabel = nullptr;
    QWidget* fmtTab = nullptr;
    QFrame* inputFrame = nullptr;
    Kit::LineEdit* headerEdit = nullptr;
    Kit::LineEdit* layerEdit = nullptr;
    Kit::LineEdit* contourEdit = nullptr;
    Kit::LineEdit* moveEdit = nullptr;
    Kit::LineEdit* pointEdit = nullptr;
    Kit::LineEdit* lineEdit = nullptr;
    Kit::LineEdit* arcCcwEdit = nullptr;
    Kit::LineEdit* arcCwEdit = nullptr;
    Kit::LineEdit* circleEdit = nullptr;
    Kit::LineEdit* footerEdit = nullptr;
    QTreeWidget* codesTree = nullptr;

signals:
    // Every click on a box or radio of the form and every text change of an edit.
    void dataChanged();
    // For the host page; the editor itself never emits it.
    void editFinished();

public slots:
    void on_headerEdit_clicked();
    void on_footerEdit_clicked();
    void on_layerEdit_clicked();
    void on_contourEdit_clicked();
    void on_moveEdit_clicked();
    void on_pointEdit_clicked();
    void on_lineEdit_clicked();
    void on_arcCcwEdit_clicked();
    void on_arcCwEdit_clicked();
    void on_circleEdit_clicked();
    void on_nrIncEdit_clicked();
    void on_genArcCheck_toggled(bool checked);
    void on_genRawDataCheck_toggled(bool checked);
    void on_genSummaryCheck_toggled(bool checked);

    void showCodes(const QStringList& codes);
    void updateControls();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void buildCodeLists();
    void showProfile();
    void emptyForm();
    // The file of a name in the profile folder; empty when the name cannot be a file name there
    // or the folder cannot be asked for.
    QString profileFile(const QString& name, bool createFolder) const;
    Kit::LineEdit* codeEdit(int code) const;

    std::unique_ptr<TxtOutProfile> m_profile;
    QString m_profileName;
    QStringList m_codeLists[7];
};

} // namespace FieldTransfer
