object StartMinimizedForm: TStartMinimizedForm
  Left = 120
  Top = 90
  Width = 240
  Height = 180
  Caption = 'Tray Test'
  object acTrayIcon1: TacTrayIcon
    Options = [oMinimizeToTray, oDblClickRestore]
    Hint = 'Started in the tray'
    Visible = True
    StartMinimized = True
    PlaySysActionSounds = False
  end
end
