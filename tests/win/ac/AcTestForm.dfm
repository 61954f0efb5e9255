object AcTestForm: TAcTestForm
  Left = 0
  Top = 0
  Width = 236
  Height = 421
  Caption = 'Ac Test'
  object acURLLabel1: TacURLLabel
    Left = 32
    Top = 348
    Width = 147
    Height = 13
    Alignment = taCenter
    AutoSize = False
    Caption = 'http://www.example.com'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsUnderline]
    ParentFont = False
    URL = 'http://www.example.com'
  end
  object acFormSizeRestrictions1: TacFormSizeRestrictions
    MinClientWidth = 228
    MaxClientWidth = 228
    MinClientHeight = 373
    MaxClientHeight = 373
    MinWidth = 236
    MaxWidth = 236
    MinHeight = 421
    MaxHeight = 421
  end
  object acSystemInfo1: TacSystemInfo
  end
end
