object MainTestForm: TMainTestForm
  Left = 10
  Top = 10
  Width = 300
  Height = 200
  Caption = 'Main Test'
  Position = poDesktopCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
end
