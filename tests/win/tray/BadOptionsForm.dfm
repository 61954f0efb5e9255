object BadOptionsForm: TBadOptionsForm
  Caption = 'Tray Test'
  object acTrayIcon1: TacTrayIcon
    Options = [oMinimizeToTray, oRestoreOnSunday]
  end
end
