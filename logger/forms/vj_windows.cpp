#include "vj_windows.h"

#include "activation_dialog.h"
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "chkinet_form.h"
#include "cluster_window.h"
#include "control_keys_window.h"
#include "holzhammer_dialog.h"
#include "info_dialog.h"
#include "live_text_dialog.h"
#include "main_window.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "partial_check_window.h"
#include "profile_dialog.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "spot_dialog.h"
#include "startup_dialog.h"
#include "upload_dialog.h"
#include "vhf_spots_window.h"
#include "wna_export_dialog.h"

TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm3 *Form3 = nullptr;
TForm4 *Form4 = nullptr;
TForm5 *Form5 = nullptr;
TFormUpload *FormUpload = nullptr;
TForm6 *Form6 = nullptr;
TForm7 *Form7 = nullptr;
TForm8 *Form8 = nullptr;
TForm9 *Form9 = nullptr;
TForm10 *Form10 = nullptr;
TForm11 *Form11 = nullptr;
TForm12 *Form12 = nullptr;
TForm13 *Form13 = nullptr;
TForm14 *Form14 = nullptr;
ClusterWindow *clusterWindow = nullptr;
ChatMonitorDialog *chatMonitorDialog = nullptr;
ChatWindow *chatWindow = nullptr;
TWNAexportForm *WNAexportForm = nullptr;
TchkinetForm *chkinetForm = nullptr;
TStartUpForm *StartUpForm = nullptr;

// Each window is created without a parent so it is a top-level window of its own, as the program's forms are;
// the main window is first, so its creation handler runs before any other window exists.
VjWindows::VjWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    FormUpload = new TFormUpload;
    Form6 = new TForm6;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    Form10 = new TForm10;
    Form11 = new TForm11;
    Form12 = new TForm12;
    Form13 = new TForm13;
    Form14 = new TForm14;
    clusterWindow = new ClusterWindow;
    chatMonitorDialog = new ChatMonitorDialog;
    chatWindow = new ChatWindow;
    WNAexportForm = new TWNAexportForm;
    chkinetForm = new TchkinetForm;
    StartUpForm = new TStartUpForm;
    // Closing the main window ends the program, whatever other window is still open.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Form2,      Form3,         Form4,       Form5,      FormUpload, Form6,  Form7,         Form8,
             Form9,      Form10,        Form11,      Form12,     Form13,     Form14, clusterWindow, chatMonitorDialog,
             chatWindow, WNAexportForm, chkinetForm, StartUpForm})
        w->setAttribute(Qt::WA_QuitOnClose, false);
}

template <typename T> static void destroy(T *&w)
{
    delete w;
    w = nullptr;
}

VjWindows::~VjWindows()
{
    destroy(StartUpForm);
    destroy(chkinetForm);
    destroy(WNAexportForm);
    destroy(chatWindow);
    destroy(chatMonitorDialog);
    destroy(clusterWindow);
    destroy(Form14);
    destroy(Form13);
    destroy(Form12);
    destroy(Form11);
    destroy(Form10);
    destroy(Form9);
    destroy(Form8);
    destroy(Form7);
    destroy(Form6);
    destroy(FormUpload);
    destroy(Form5);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
}
