// The wing designer: a second window over a whole wing's project. The panels as a table, the rib
// settings, the planform seen from above and the selected rib, redrawn while the user types; the
// project opened, saved, imported from XFLR5 or AVL, exported, and handed to those tools. Every
// rule and every line drawn comes from the wing project's engine.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "export/one_rib.h"
#include "export/print_template.h"
#include "wing/nose_ribs.h"
#include "wing/project.h"
#include "wing/stations.h"
#include "wing/wing_export.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class QVBoxLayout;

namespace ribnest {

class FoamView;
class PlanformView;
class WingRibView;

class WingWindow : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, owned by parent (the form) and closed with it.
  explicit WingWindow(QWidget* parent = nullptr);
  ~WingWindow() override;

  // Reads a project file (.toml) or an XFLR5 plane (.xml); a project that cannot be used is named
  // in a warning box (file, line, key and why) and the window keeps what it had.
  bool OpenProject(const QString& path);
  // Foils not found beside the plane or in foilsFolder: the refusal names them and offers to choose
  // a folder to look in as well, and the plane is read again with it.
  bool ImportXflr5(const QString& path, QString foilsFolder = {});
  // Reads an AVL geometry file's first surface as the wing.
  bool ImportAvl(const QString& path);
  // Writes the project as an AVL geometry file (avl) or an XFLR5 wing file at path, with the
  // section files they name beside it, and says which files it wrote.
  bool ExportExchange(const QString& path, bool avl);
  // Writes the project through the engine's writer; the file is then the window's project file.
  bool SaveProject(const QString& path);
  // Whether what the window holds may be let go: nothing is unsaved, or the user, asked 保存 /
  // 破棄 / キャンセル, saved it or let it go. Asked before another project replaces it.
  bool MayLetGo();
  // Unsaved changes, as the title's marker shows them.
  bool HasUnsavedChanges() const { return isWindowModified(); }
  // "リブ R3: 翼弦 …": the rib as the caption under the planform and the planform's tip name it.
  QString RibDescription(std::size_t index) const;
  // Writes every file of the wing for base (BASE-NAME.svg, …) as one set with its list BASE.files,
  // with the outputs the project holds, from one copy of the project taken now; the window takes no
  // input meanwhile.
  void ExportWing(const QString& base);

  const WingProject& Project() const { return project_; }
  const std::vector<WingRib>& Ribs() const { return ribs_; }
  const Drawing& Planform() const { return planform_; }
  const OneRib& SelectedRib() const { return rib_; }
  // The selected rib as its files show it: its lines, or its parts with jig tabs.
  const Drawing& SelectedRibPicture() const { return ribPicture_; }
  std::size_t SelectedIndex() const { return selected_; }
  void SelectRib(std::size_t index);
  // The nose ribs of the half shown, and the one picked in the rib list (then the rib selected is
  // the one inside its bay) with where it ends, mm from its nose (none: it is not built).
  const std::vector<NoseRib>& NoseRibsShown() const { return noses_; }
  struct PickedNoseRib {
    std::size_t index = 0;
    std::optional<double> endMm;
  };
  const std::optional<PickedNoseRib>& SelectedNoseRib() const { return nose_; }
  void SelectNoseRib(std::size_t index);
  // The menu of the rib at index: its own settings (an [[override]] of it) edited in a dialog, or
  // removed.
  void FillRibMenu(QMenu& menu, std::size_t index);
  void EditRibOverride(std::size_t index);
  // The editor of a panel's value: column 0 span, 1 ribs, 2 tip chord, 3 sweep, 4 washout, 5 dihedral,
  // 6 airfoil.
  QLineEdit* PanelEdit(int panel, int column) const;
  QWidget* PlanformWidget() const;
  QWidget* RibWidget() const;
  // The selected rib's panel as a foam core: its faces' and towers' paths.
  const FoamView* FoamWidget() const { return foamView_; }
  QString ProblemText() const;
  // The plan's paper on export, or none for no plan: the project's output.plan.
  void SetPlanPaper(std::optional<Paper> paper);
  int longJobDialogDelayMs = 300;

 protected:
  // Escape in a field of the project shows the project's value again.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Asks about unsaved changes first; a discarded change is gone when the window shows again.
  void closeEvent(QCloseEvent* event) override;

 private:
  using Setter = std::function<std::string(WingProject&, const QString&)>;

  void BuildProjectFields();
  void BuildCommands(QVBoxLayout* top);
  void BuildWingFields(QWidget* left, QVBoxLayout* leftLayout);
  void BuildPanelTable(QWidget* left, QVBoxLayout* leftLayout);
  void BuildRibFields(QWidget* left, QVBoxLayout* leftLayout);
  void BuildOutputFields(QWidget* left, QVBoxLayout* leftLayout);
  void BuildViews(QSplitter* splitter);
  // A line edit of the project: what is typed is checked at once (checkWhileTyping) and marked when
  // refused, taken into the project only on Enter or leaving the field; Escape shows shown() again.
  void BindField(QLineEdit* edit, const Setter& set, const std::function<QString()>& shown,
                 bool checkWhileTyping = true);
  static Setter RibSetter(const std::function<std::string(WingRibSettings&, const QString&)>& set);
  void FillFields();
  void FillPanelTable();
  void FillPanelRow(int row);
  void FillPanelAirfoil(int row);
  // The plan's halves as the project draws them, to be chosen only for a mirrored wing.
  void ShowPlanHalves();
  void EditPanelRib(int row);
  // The names an override of the rib at index may give it: "3", and of a mirrored wing "R3", "L3".
  QStringList RibOverrideNames(std::size_t index) const;
  // The project's [foam] table in its dialog, from the button of the foam cores' row.
  void EditFoamCutter(QWidget* button);
  // Runs a step of a slot or a job's end: an error of the engine or of a library is shown in a
  // warning box and the window goes on.
  void Guarded(const std::function<void()>& step);
  // Export and Save are refused, with the reason as their tool tip, while a field is refused.
  void UpdateCommands();
  void CommitTyping();
  void TellExport(const WingExportResult& result, bool finished);
  // Whether the edit would be taken, marking the field; the project stays as it is.
  void Check(QWidget* edit, const std::function<std::string(WingProject&)>& change);
  // Applies an edit to a copy of the project; the copy becomes the project when the change and the
  // project's checks accept it, otherwise the edit is marked with why and the project stays.
  bool Change(QWidget* edit, const std::function<std::string(WingProject&)>& change);
  bool ChangeRib(QWidget* edit, const std::function<std::string(WingRibSettings&)>& change);
  void Mark(QWidget* edit, const std::string& problem);
  void Redraw();
  void DrawSelectedRib();
  void DrawSelectedNoseRib();
  // The rib list's entry of the selected rib or nose rib made current.
  void ShowSelectedEntry();
  // The holes and cut-outs a rib is written without, a line each after a line break; "" for none.
  QString LeftOutText(const std::vector<PartWarning>& warnings) const;
  void ShowSelectedCore();
  std::string ProjectPath() const;
  std::optional<WingAirfoil> LoadAirfoil(QWidget* edit, const QString& source, const std::string& key);
  void Warn(const QString& text);
  bool Save();
  void Open();
  void OpenRecent(const QString& path);
  void Import();
  void ImportAvlFile();
  void ExportExchangeFile(bool avl);
  // The refusal of missing foils with the choice of a folder to look in: the folder, or "" when
  // the user let it be.
  QString AskFoilsFolder(const QString& refusal, const QString& from);
  // An imported wing becomes the window's project, to be saved beside the file read; its warnings
  // are shown under title.
  void TakeImported(WingProject project, const QString& path, const QString& title,
                    const std::vector<std::string>& warnings);
  void Export();
  void BuildMenu();
  void FillRecentMenu();
  // The project as it is now is the one on disk at path_ (or the one to start from).
  void KeepAsSaved();
  void SetModified(bool modified);
  void ShowTitle();

  WingProject project_;
  QString path_;        // the project's file, where airfoils are found from; "" before one is saved
  bool saved_ = false;  // path_ is a project file the window has read or written
  QString shownFile_;   // the file the title names: the project's, or the XFLR5 plane read
  // What a discarded change goes back to: the project as last read or written, or the one to
  // start from, and where it was.
  WingProject savedProject_;
  QString savedPath_;
  std::vector<WingRib> ribs_;
  // The half wing's board: found again when the ribs change, not each time a rib is chosen.
  std::int64_t boardHeightCmm_ = 0;
  Drawing planform_;
  OneRib rib_;
  Drawing ribPicture_;
  std::size_t selected_ = 0;
  std::vector<NoseRib> noses_;
  std::optional<PickedNoseRib> nose_;
  std::map<QWidget*, std::string> problems_;
  std::map<QLineEdit*, std::function<QString()>> shown_;  // each field's value in the project
  bool filling_ = false;  // fields being filled from the project raise no change

  QLineEdit* name_;
  QLineEdit* rootAirfoil_;
  QLineEdit* rootChord_;
  QCheckBox* mirror_;
  QTableWidget* panels_;
  QLineEdit* leCut_;
  QLineEdit* aileronCut_;
  QComboBox* sparLists_[4];
  QLineEdit* freeSpars_;
  QComboBox* aileronPlanking_;
  QCheckBox* frontUpper_;
  QCheckBox* rear_;
  QCheckBox* frontLower_;
  QLineEdit* minWeb_;
  QLineEdit* ribThickness_;
  QCheckBox* tabs_;
  QLineEdit* tabAt_;
  QLineEdit* tabWidth_;
  QLineEdit* boardClearance_;
  QComboBox* noseRibs_;
  QComboBox* ribList_;
  QLabel* ribCaption_;
  QComboBox* plan_;
  QComboBox* planHalves_;
  QComboBox* template_;
  QLineEdit* sheet_;
  std::vector<std::pair<QCheckBox*, bool WingOutputs::*>> outputChecks_;
  std::vector<std::pair<QLineEdit*, std::int64_t WingOutputs::*>> outputLengths_;
  QPushButton* export_;
  QPushButton* save_;
  QAction* exportAction_ = nullptr;  // the File menu's, made after the fields
  QAction* saveAction_ = nullptr;
  std::array<QAction*, 2> exchangeActions_{};  // Export AVL, Export XFLR5
  QLabel* problem_;
  QMenu* recentMenu_;
  PlanformView* planformView_;
  WingRibView* ribView_;
  QCheckBox* foamGcode_;      // the export's choice of the cores' programs, not kept in the project
  QCheckBox* foamTemplates_;  // and of their templates to cut by hand
  QLabel* foamCaption_;
  FoamView* foamView_;
};

}  // namespace ribnest
