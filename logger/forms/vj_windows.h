// VjWindows: every window of vj, created in the program's order and kept, hidden, until the end.
#pragma once

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TFormUpload;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class ClusterWindow;
class ChatMonitorDialog;
class ChatWindow;
class TWNAexportForm;
class TchkinetForm;
class TStartUpForm;

// The one instance of each window while a VjWindows exists; null otherwise.
extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm3 *Form3;
extern TForm4 *Form4;
extern TForm5 *Form5;
extern TFormUpload *FormUpload;
extern TForm6 *Form6;
extern TForm7 *Form7;
extern TForm8 *Form8;
extern TForm9 *Form9;
extern TForm10 *Form10;
extern TForm11 *Form11;
extern TForm12 *Form12;
extern TForm13 *Form13;
extern TForm14 *Form14;
extern ClusterWindow *clusterWindow;
extern ChatMonitorDialog *chatMonitorDialog;
extern ChatWindow *chatWindow;
extern TWNAexportForm *WNAexportForm;
extern TchkinetForm *chkinetForm;
extern TStartUpForm *StartUpForm;

class VjWindows {
public:
    VjWindows();
    ~VjWindows();
    VjWindows(const VjWindows &) = delete;
    VjWindows &operator=(const VjWindows &) = delete;
};
