object ModalTestForm: TModalTestForm
  BorderStyle = bsDialog
  Caption = 'Modal Test'
  ClientWidth = 210
  ClientHeight = 174
  Position = poScreenCenter
  ActiveControl = OKButton
  OnActivate = FormActivate
  object OKButton: TButton
    Left = 72
    Top = 138
    Width = 65
    Height = 23
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
